// The campaign's rules on its authored scene: the level tables, the display's bar, the campaign's
// own difficulty and stored level, and the ends of a level, which happen once: a boss killed
// after the player's last death changes nothing, a boss killed first leaves no revive offer to
// open, a death reported twice is one death, and a lost level neither rises nor continues.
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/campaign_scene_controller.h"
#include "modes/save_me_menu_controller.h"
#include "modes/ui_manager.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/play_screen.h"
#include "support/play_test.h"
#include "wallet/item_pref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using testsupport::label;
using testsupport::shown;
using testsupport::step;
using testsupport::stepUntil;

const std::string kPanel = "Popups/CampainOverMenu/";

TEST(CampaignLevels, OpponentHealthAndKillsBeforeTheBossFollowTheLevel) {
    struct Case {
        int level, health, kills;
    };
    const Case cases[] = {{1, 3, 8},    {20, 3, 9},    {21, 5, 9},    {50, 7, 11},   {75, 12, 16},
                          {87, 16, 20}, {100, 22, 20}, {101, 22, 20}, {150, 47, 20}, {100000, 49972, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(CampaignSceneController::opponentHealth(c.level), c.health);
        EXPECT_EQ(CampaignSceneController::killsBeforeBoss(c.level), c.kills);
    }
}

class CampaignRules : public testsupport::PlayTest {
protected:
    CampaignSceneController* game() const { return CampaignSceneController::instance.get(); }

    void load(int storedLevel = 1) {
        render::setDrawEveryFrame(false);
        Random::seed(3);
        PreferenceStore::setInt("Level", storedLevel);
        ASSERT_TRUE(Scenes::loadNow("CampainScene"));
        step(5);
        ASSERT_TRUE(game());
        ASSERT_TRUE(game()->player);
        services::analytics().clearSentEvents();
    }

    static int levelUps() {
        int n = 0;
        for (const auto& e : services::analytics().sentEvents())
            n += e.name == services::AnalyticsService::EventLevelUp;
        return n;
    }

    /// The spawn point of the newest live fighter of the spawn area.
    static StickmanUpdater* newestOpponent() {
        GameObject* area = Scenes::find("Canvas/Area/EnemyArea");
        StickmanUpdater* found = nullptr;
        for (int i = 0; area && i < area->childCount(); ++i) {
            GameObject* clone = area->child(i);
            auto* spawn = clone->activeSelf() ? clone->getComponentInChildren<StickmanUpdater>() : nullptr;
            if (spawn && spawn->stickman && spawn->stickman->archer() && spawn->stickman->archer()->alive)
                found = spawn;
        }
        return found;
    }

    /// The boss, called in at once, as the last kill of the level calls it 2 s later.
    StickmanUpdater* bossNow() {
        game()->SpawnStickManBoss();
        step(2);
        return newestOpponent();
    }

    static void kill(StickmanArcherCharacter* fighter) {
        ASSERT_TRUE(fighter && fighter->health);
        fighter->health->addHealth(-10.0f * fighter->health->maximumHealth - 1.0f);
    }
};

TEST_F(CampaignRules, TheLevelStartsFromTheStoredLevelWithTheCampaignsOwnDifficulty) {
    // An endless game had tightened the computer archers; a stored level that is no level.
    AutomaticStickmanController::perfectShotCountMin = 1;
    AutomaticStickmanController::perfectShotCountMax = 2;
    AutomaticStickmanController::shootDelay = 1.5f;
    LogCapture log;
    load(0);
    EXPECT_EQ(game()->level, 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not a level"));
    EXPECT_EQ(label("Canvas/Hud/LevelDisplay/LevelText"), "Level 1");
    EXPECT_EQ(AutomaticStickmanController::perfectShotCountMin, 3);
    EXPECT_EQ(AutomaticStickmanController::perfectShotCountMax, 6);
    EXPECT_FLOAT_EQ(AutomaticStickmanController::shootDelay, 4.5f);
}

TEST_F(CampaignRules, TheLabelWaitsForTheCampaignsLevelWhateverStartsFirst) {
    // The display made (and so started) before the campaign it reads.
    PreferenceStore::setInt("Level", 7);
    GameObject* display = GameObject::create("Display", true);
    Text* text = GameObject::create("LevelText", display, true)->addComponent<Text>();
    display->addComponent<UIManager>()->levelInGame = text;
    GameObject::create("Campaign")->addComponent<CampaignSceneController>();
    step(1);
    EXPECT_EQ(text->text, "Level 7");
}

TEST_F(CampaignRules, TheItemPanelHealsTheCampaignsPlayer) {
    load();
    HealthController* health = game()->player->health.get();
    ASSERT_TRUE(health);
    health->addHealth(-50.0f);
    const int stock = ItemPref::getHealthItem();
    ASSERT_GT(stock, 0);
    Input::simulateKeyPress(KeyCode::Alpha1);
    step(3);
    EXPECT_FLOAT_EQ(health->currentHealth, health->maximumHealth);
    EXPECT_EQ(ItemPref::getHealthItem(), stock - 1);
}

TEST_F(CampaignRules, TheBarFillsInStepsOfATenthUpToTheKillsOfTheLevel) {
    load();
    Image* bar = UIManager::instance->progressBarIngame.get();
    ASSERT_TRUE(bar);
    game()->exp = 3.0f;
    game()->expEnough = 8.0f;
    UIManager::instance->SetProgressBarLevel(8.0f);
    std::vector<float> seen{bar->fillAmount};
    for (int i = 0; i < 20; ++i) {
        step();
        if (bar->fillAmount != seen.back()) seen.push_back(bar->fillAmount);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 0.1f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.2f, 1e-6f);
    EXPECT_NEAR(seen[2], 0.3f, 1e-6f);
    EXPECT_NEAR(seen[3], 0.375f, 1e-6f);
    // No kills needed (a scene without its value) fills the bar instead of dividing by zero.
    game()->expEnough = 0.0f;
    UIManager::instance->SetProgressBarLevel(0.0f);
    step(20);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(CampaignRules, ABossKilledAfterThePlayersLastDeathLeavesTheLevelLost) {
    load();
    StickmanUpdater* boss = bossNow();
    ASSERT_TRUE(boss);
    game()->SaveMeCount = 2;
    kill(game()->player.get());
    step(30); // within the 1.5 s before the end panel
    kill(boss->stickman.get());
    step(120);
    EXPECT_EQ(game()->level, 1);
    EXPECT_EQ(PreferenceStore::getInt("Level", 1), 1);
    EXPECT_EQ(levelUps(), 0);
    ASSERT_TRUE(shown("Popups/CampainOverMenu"));
    EXPECT_EQ(label(kPanel + "Title/Text"), "Lose");
    EXPECT_FALSE(shown(kPanel + "Buttons/ContinueButton")) << "a lost level offers no next level";
    EXPECT_TRUE(shown(kPanel + "Buttons/ReplayButton"));
    // A stray continue still does not move on.
    game()->OnContinueGame();
    step(5);
    EXPECT_EQ(game()->level, 1);
    EXPECT_TRUE(shown("Popups/CampainOverMenu"));
}

TEST_F(CampaignRules, ABossKilledFirstWinsOnceWhateverDiesOrIsReportedAfterIt) {
    load();
    StickmanUpdater* boss = bossNow();
    ASSERT_TRUE(boss);
    kill(boss->stickman.get());
    step(2);
    EXPECT_EQ(label(kPanel + "Title/Text"), "Victory");
    EXPECT_EQ(game()->level, 2);
    // The boss's death told again, and the player killed by a late arrow: nothing more.
    boss->onDie.raise();
    kill(game()->player.get());
    step(150);
    EXPECT_EQ(game()->level, 2);
    EXPECT_EQ(PreferenceStore::getInt("Level", 1), 2);
    EXPECT_EQ(levelUps(), 1);
    EXPECT_EQ(label(kPanel + "Title/Text"), "Victory");
    EXPECT_FALSE(shown("Popups/SaveMeMenu")) << "no revive offer after a won level";
    EXPECT_EQ(game()->SaveMeCount, 0);
    // The next level gives the fallen player a new fighter.
    testsupport::tap(kPanel + "Buttons/ContinueButton");
    step(5);
    ASSERT_TRUE(game()->player && game()->player->archer());
    EXPECT_TRUE(game()->player->archer()->alive);
    EXPECT_TRUE(newestOpponent());
}

TEST_F(CampaignRules, ABossKilledWhileAReviveOfferIsOpenWinsAndTakesTheOfferAway) {
    load();
    StickmanUpdater* boss = bossNow();
    ASSERT_TRUE(boss);
    kill(game()->player.get());
    ASSERT_TRUE(stepUntil([] { return shown("Popups/SaveMeMenu"); }, 2));
    kill(boss->stickman.get());
    step(2);
    EXPECT_FALSE(shown("Popups/SaveMeMenu"));
    EXPECT_EQ(label(kPanel + "Title/Text"), "Victory");
    // The offer's countdown would have ended by now: the level stays won.
    step(60 * 11);
    EXPECT_EQ(label(kPanel + "Title/Text"), "Victory");
    EXPECT_EQ(PreferenceStore::getInt("Level", 1), 2);
    EXPECT_EQ(levelUps(), 1);
}

TEST_F(CampaignRules, ClosingTheReviveOfferLosesAtOnceAndKeepsTheLevel) {
    load(4);
    kill(game()->player.get());
    ASSERT_TRUE(stepUntil([] { return shown("Popups/SaveMeMenu"); }, 2));
    Scenes::find("Popups/SaveMeMenu")->getComponent<SaveMeMenuController>()->closeMenu();
    step(1);
    ASSERT_TRUE(shown("Popups/CampainOverMenu"));
    EXPECT_EQ(label(kPanel + "Title/Text"), "Lose");
    EXPECT_EQ(PreferenceStore::getInt("Level", 1), 4);
    EXPECT_FALSE(CampaignSceneController::playing);
}

TEST_F(CampaignRules, WinningLevelTwentyContinuesWithTheNextLevelsRules) {
    load(20);
    StickmanUpdater* boss = bossNow();
    ASSERT_TRUE(boss);
    EXPECT_GT(boss->stickman->health->maximumHealth, 22.0f) << "the boss's health is its character's";
    kill(boss->stickman.get());
    step(2);
    EXPECT_EQ(PreferenceStore::getInt("Level", 1), 21);
    testsupport::tap(kPanel + "Buttons/ContinueButton");
    step(3);
    EXPECT_FLOAT_EQ(game()->expEnough, 9.0f);
    EXPECT_FLOAT_EQ(game()->exp, 0.0f);
    StickmanUpdater* next = newestOpponent();
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(next->stickman->health->maximumHealth, 5.0f);
    EXPECT_EQ(label("Canvas/Hud/LevelDisplay/LevelText"), "Level 21");
}

} // namespace
