// The campaign played headless on its authored scene as a person plays it: the player drags to
// aim and clears level 1 (eight opponents of 3 health, then the boss with its banner and health
// bar), the level rises to 2 with one level-up event, the end panel reads "Victory" and offers
// the next level, and continuing shows "Level 2" over an empty bar and brings the next opponent.
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/campaign_scene_controller.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "support/aim_at.h"
#include "support/drag_aim.h"
#include "support/play_screen.h"
#include "support/play_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;
using testsupport::label;
using testsupport::shown;
using testsupport::step;
using testsupport::stepUntil;

const std::string kDisplay = "Canvas/Hud/LevelDisplay/";
const std::string kPanel = "Popups/CampainOverMenu/";

class CampaignPlay : public testsupport::PlayTest {
protected:
    // Looked up on each call rather than kept. It can be null, so the test asserts it once and
    // shootDown checks it on every try.
    CampaignSceneController* game() const { return CampaignSceneController::instance.get(); }

    /// The live opponent (or boss) of the spawn area.
    static StickmanArcherCharacter* liveOpponent() {
        // Goes through the area's direct children and returns the first active one whose archer
        // still lives. Null means nobody stands there yet, so the tests use this call as their
        // wait condition between two opponents.
        GameObject* area = Scenes::find("Canvas/Area/EnemyArea");
        if (!area) return nullptr;
        for (int i = 0; i < area->childCount(); ++i) {
            GameObject* clone = area->child(i);
            if (!clone->activeSelf()) continue;
            auto* spawn = clone->getComponentInChildren<StickmanUpdater>();
            // Every link is checked before `alive` is read: a clone with no updater, no character
            // or no body is passed over like a dead one.
            if (spawn && spawn->stickman && spawn->stickman->archer() && spawn->stickman->archer()->alive)
                return spawn->stickman.get();
        }
        return nullptr;
    }

    static float fill(const std::string& path) {
        // A missing object or image gives -1, which no real fill has, so a check for an empty bar
        // (0) fails instead of passing when the path is wrong.
        GameObject* go = Scenes::find(path);
        Image* image = go ? go->getComponent<Image>() : nullptr;
        return image ? image->fillAmount : -1.0f;
    }

    /// Writes the screen; with VC_KEEP_SCREENSHOTS set, a copy goes to that folder.
    void keepScreenshot(const std::string& name) {
        const std::filesystem::path shot = dir_ / name;
        // A failed ASSERT leaves only this helper: the test is marked failed but goes on with its
        // next line.
        ASSERT_TRUE(render::saveScreenshot(shot));
        // The folder has to exist already, because this form of copy_file throws when it cannot
        // write. An older picture of the same name is replaced.
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    static int levelUps() {
        int n = 0;
        // Counts over all the events sent so far, each match adding 1. The total never starts
        // again between levels, so a second level-up would show as 2.
        for (const auto& e : services::analytics().sentEvents())
            n += e.name == services::AnalyticsService::EventLevelUp;
        return n;
    }

    /// Drags on the player's control until the current opponent falls; false when it survives
    /// `tries` projectiles.
    bool shootDown(const std::string& part, int tries = 4) {
        // The target is chosen once, before the first try. An opponent that appears later is
        // neither aimed at nor mistaken for this one, and the result speaks of this body alone.
        Ref<StickmanArcherCharacter> target = liveOpponent();
        if (!target) return false;
        Ref<StickmanArcherController> body = target->archer();
        for (int i = 0; i < tries && body && body->alive; ++i) {
            // Game, player and control are fetched anew for each try, and the helper gives up with
            // false if one of them has gone.
            CampaignSceneController* g = game();
            if (!g || !g->player || !g->playingStickman) return false;
            auto* drag = g->playingStickman->gameObject()->getComponentInChildren<DragConsoleController>();
            if (!drag) return false;
            // Waits for the bow to be ready before touching. The outcome is not checked, so the
            // try is used up either way.
            stepUntil([&] { return g->player && g->player->archer() && g->player->archer()->isShootable(); }, 3);
            const Vec2 start = testsupport::controlCentre(drag);
            Input::simulateTouchDown(0, start);
            step(2);
            // The pull is worked out three times, with frames between, from where the player and
            // target are by then. Each move is measured from `start`, not from the last point, so
            // corrections replace one another instead of adding up.
            for (int pass = 0; pass < 3 && g->player && target; ++pass) {
                Input::simulateTouchMove(0, start + testsupport::pullToward(g->player.get(), drag, target.get(), part));
                step(3);
            }
            // Nothing returns between the touch down and this release, so no try leaves the finger
            // down for the next one.
            Input::simulateTouchUp(0);
            step(2);
            // A miss, or a hit that does not kill, waits here to the end before the next try. An
            // emptied reference counts as fallen, just as a dead body does.
            stepUntil([&] { return !(body && body->alive); }, 3);
        }
        return !(body && body->alive);
    }
};

TEST_F(CampaignPlay, ClearingLevelOneRaisesTheLevelOnceAndContinuesWithLevelTwo) {
    render::setDrawEveryFrame(false);
    // Seeded before the scene loads, so the random draws made while loading repeat from run to run
    // too.
    Random::seed(5);
    Resources::setStrict(true);
    ASSERT_TRUE(Scenes::loadNow("CampainScene"));
    // The label is read after a single frame; a wrong text in the first frames would be missed if
    // it were read after the longer step below.
    step(1);
    EXPECT_EQ(label(kDisplay + "LevelText"), "Level 1") << "the label waits for the campaign's level";
    step(4);
    ASSERT_TRUE(game());
    ASSERT_TRUE(game()->player && game()->player->archer());
    EXPECT_TRUE(CampaignSceneController::playing);
    EXPECT_FLOAT_EQ(fill(kDisplay + "ProgressFrame/Fill"), 0.0f);

    for (int kill = 1; kill <= 8; ++kill) {
        SCOPED_TRACE("opponent " + std::to_string(kill));
        ASSERT_TRUE(stepUntil([] { return liveOpponent() != nullptr; }, 4));
        EXPECT_FLOAT_EQ(liveOpponent()->health->maximumHealth, 3.0f) << "levels 1 to 20 give 3";
        // Odd opponents are shot at the head and even ones at the hips, so both kinds of hit have
        // to count as a kill.
        ASSERT_TRUE(shootDown(kill % 2 ? testsupport::kHeadPart : testsupport::kHipsPart));
        step(20); // the bar fills in steps of 0.1
        EXPECT_EQ(game()->kills, kill);
        // After kill 3 the bar must stand at 3 / 8 = 0.375. The eighth kill is left out because
        // the bar is hidden by then.
        if (kill < 8) {
            EXPECT_NEAR(fill(kDisplay + "ProgressFrame/Fill"), kill / 8.0f, 1e-5f);
        }
    }
    // The eighth kill brings the boss: its banner takes the bar's place.
    EXPECT_TRUE(shown(kDisplay + "BossBanner"));
    EXPECT_FALSE(shown(kDisplay + "ProgressFrame"));
    EXPECT_EQ(label(kDisplay + "BossBanner/Name"), "Santa");
    ASSERT_TRUE(stepUntil([] { return liveOpponent() != nullptr; }, 4));
    StickmanArcherCharacter* boss = liveOpponent();
    // Taken while the boss is unhurt. The plain `boss` pointer is read for the last time before
    // the shots that kill it.
    const float bossHealth = boss->health->maximumHealth;
    EXPECT_GT(bossHealth, 40.0f) << "the boss wears its own character, whatever the level";

    // A body hit shows on the boss bar; the boss then falls.
    Ref<StickmanArcherController> bossBody = boss->archer();
    // With a single try, false is the wanted result: one arrow to the hips must leave the boss
    // standing, or there is no partly emptied bar to look at.
    ASSERT_FALSE(shootDown(testsupport::kHipsPart, 1));
    EXPECT_NEAR(fill(kDisplay + "BossBanner/HealthFrame/Fill"), boss->health->currentHealth / bossHealth, 1e-4f);
    // The comparison above would also hold for an unhurt boss, with both sides at 1; this line
    // proves that the arrow cost health.
    EXPECT_LT(fill(kDisplay + "BossBanner/HealthFrame/Fill"), 1.0f);
    keepScreenshot("campaign_boss.png");
    ASSERT_TRUE(shootDown(testsupport::kHeadPart));
    step(10);

    EXPECT_EQ(game()->level, 2);
    // The fallback 1 differs from the expected 2, so a level that was raised but never stored
    // fails here.
    EXPECT_EQ(PreferenceStore::getInt("Level", 1), 2);
    EXPECT_EQ(PreferenceStore::getInt("KillEnemy", 0), 8) << "the boss is not counted";
    EXPECT_EQ(levelUps(), 1);
    ASSERT_TRUE(shown("Popups/CampainOverMenu"));
    EXPECT_EQ(label(kPanel + "Title/Text"), "Victory");
    EXPECT_EQ(label(kPanel + "Param/Score/Value"), "8");
    EXPECT_TRUE(shown(kPanel + "Buttons/ContinueButton"));
    EXPECT_FALSE(shown(kPanel + "Buttons/ReplayButton"));

    keepScreenshot("campaign_victory.png");

    testsupport::tap(kPanel + "Buttons/ContinueButton");
    step(5);
    EXPECT_FALSE(shown("Popups/CampainOverMenu"));
    EXPECT_FALSE(shown(kDisplay + "BossBanner"));
    EXPECT_TRUE(shown(kDisplay + "ProgressFrame"));
    EXPECT_FLOAT_EQ(fill(kDisplay + "ProgressFrame/Fill"), 0.0f);
    EXPECT_EQ(label(kDisplay + "LevelText"), "Level 2");
    EXPECT_FLOAT_EQ(game()->expEnough, 8.0f);
    EXPECT_TRUE(stepUntil([] { return liveOpponent() != nullptr; }, 2)) << "the next level's first opponent";
    // Counted again after continuing: still 1 means that starting level 2 sent no event of its
    // own.
    EXPECT_EQ(levelUps(), 1);
}

} // namespace
