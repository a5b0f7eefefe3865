// Two players on one device, played headless on the authored scene as two people play it: both
// press on their own halves in the same frame, pull and let go together, each at the other's
// head, until each side has killed once (2 points a headshot); killed fighters come back with
// the bow, the only weapon owned. The match clock ends the match on the end panel with both
// scores, the winner's row on top and the winner's title. After the end a death still brings a
// fighter back, once however often it is reported, and scores nothing.
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/items/shield_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/two_player_controller.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "shop/archievement_list.h"
#include "support/aim_at.h"
#include "support/drag_aim.h"
#include "support/play_screen.h"
#include "support/play_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using testsupport::label;
using testsupport::shown;
using testsupport::step;
using testsupport::stepUntil;

const std::string kPanel = "Canvas2/Content/GameOverMenu/";
const std::string& kHead = testsupport::kHeadPart;

class TwoPlayerPlay : public testsupport::PlayTest {
protected:
    /// The live spawn points of one side (the left player's face right).
    static std::vector<StickmanUpdater*> side(bool left, bool aliveOnly = true) {
        std::vector<StickmanUpdater*> out;
        GameObject* respawn = Scenes::find("Canvas/Area/Respawn");
        for (int i = 0; respawn && i < respawn->childCount(); ++i) {
            GameObject* clone = respawn->child(i);
            auto* spawn = clone->activeSelf() ? clone->getComponentInChildren<StickmanUpdater>() : nullptr;
            if (!spawn || spawn->watchRight != left) continue;
            const bool alive = spawn->stickman && spawn->stickman->archer() && spawn->stickman->archer()->alive;
            if (alive || !aliveOnly) out.push_back(spawn);
        }
        return out;
    }
    static StickmanArcherCharacter* fighter(bool left) {
        auto live = side(left);
        return live.empty() ? nullptr : live.back()->stickman.get();
    }
    static DragConsoleController* control(bool left) {
        auto live = side(left);
        return live.empty() ? nullptr
                            : live.back()->gameObject()->parent()->getComponentInChildren<DragConsoleController>();
    }
    static bool bothShootable() {
        StickmanArcherCharacter* a = fighter(true);
        StickmanArcherCharacter* b = fighter(false);
        return a && b && a->archer()->isShootable() && b->archer()->isShootable();
    }

    static bool shielded(StickmanArcherCharacter* f) {
        return f && f->getComponentInChildren<ShieldController>(false) != nullptr;
    }

    /// Both players press on their own halves in one frame, pull at once (each pull scaled by
    /// its player's `scale`, as a person corrects a shot that flew long) and let go together,
    /// each at the other's head. True for each side whose shot killed.
    static std::pair<bool, bool> volley(float scaleA, float scaleB) {
        EXPECT_TRUE(
            stepUntil([] { return bothShootable() && !shielded(fighter(true)) && !shielded(fighter(false)); }, 6));
        Ref<StickmanArcherCharacter> a = fighter(true), b = fighter(false);
        DragConsoleController* da = control(true);
        DragConsoleController* db = control(false);
        if (!a || !b || !da || !db) return {false, false};
        Ref<StickmanArcherController> bodyA = a->archer(), bodyB = b->archer();
        const Vec2 sa = testsupport::controlCentre(da), sb = testsupport::controlCentre(db);
        Input::simulateTouchDown(0, sa);
        Input::simulateTouchDown(1, sb);
        step(2);
        EXPECT_TRUE(da->inDrag && db->inDrag) << "each control follows its own finger";
        for (int pass = 0; pass < 3 && a && b; ++pass) {
            Input::simulateTouchMove(0, sa + scaleA * testsupport::pullToward(a.get(), da, b.get(), kHead));
            Input::simulateTouchMove(1, sb + scaleB * testsupport::pullToward(b.get(), db, a.get(), kHead));
            step(3);
        }
        EXPECT_EQ(da->fingerID, 0);
        EXPECT_EQ(db->fingerID, 1);
        Input::simulateTouchUp(0);
        Input::simulateTouchUp(1);
        step(150); // both projectiles land
        return {!(bodyB && bodyB->alive), !(bodyA && bodyA->alive)};
    }

    void keepScreenshot(const std::string& name) {
        const std::filesystem::path shot = dir_ / name;
        ASSERT_TRUE(render::saveScreenshot(shot));
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(TwoPlayerPlay, TwoFingersAtOnceScoreForEachSideAndTheClockEndsTheMatchOnBothScores) {
    render::setDrawEveryFrame(false);
    Random::seed(8);
    Resources::setStrict(true);
    ASSERT_TRUE(Scenes::loadNow("TwoPlayer"));
    step(5);
    auto* game = Scenes::findObjectOfType<TwoPlayerController>();
    ASSERT_TRUE(game);
    ASSERT_TRUE(fighter(true) && fighter(false));

    // Volleys until each side has killed once; a player whose arrow missed pulls a little less.
    float scaleA = 1.0f, scaleB = 1.0f;
    for (int v = 0; v < 10 && (game->scoreA == 0 || game->scoreB == 0); ++v) {
        const auto [killedB, killedA] = volley(scaleA, scaleB);
        if (!killedB && game->scoreA == 0) scaleA -= 0.02f;
        if (!killedA && game->scoreB == 0) scaleB -= 0.02f;
    }
    ASSERT_GT(game->scoreA, 0);
    ASSERT_GT(game->scoreB, 0);
    EXPECT_EQ(game->scoreA, 2 * game->atomScoreA) << "every kill was a headshot";
    EXPECT_EQ(game->scoreB, 2 * game->atomScoreB);
    EXPECT_EQ(label("Canvas/Hud/ScoreA/Value"), std::to_string(game->scoreA));
    EXPECT_EQ(label("Canvas/Hud/ScoreB/Value"), std::to_string(game->scoreB));
    for (bool left : {true, false})
        for (StickmanUpdater* spawn : side(left, false))
            EXPECT_EQ(spawn->stickmanName, "StickmanArcher_M") << "only the bow is owned";
    const int a = game->scoreA, b = game->scoreB;

    // The clock ends the match.
    ASSERT_TRUE(stepUntil([] { return shown("Canvas2/Content/GameOverMenu"); }, 125));
    step(5);
    EXPECT_EQ(label(kPanel + "Param/LeftPlayer/value"), std::to_string(a));
    EXPECT_EQ(label(kPanel + "Param/RightPlayer/value"), std::to_string(b));
    EXPECT_EQ(label(kPanel + "Title"), a == b ? "Draw!" : a > b ? "Left player wins!" : "Right player wins!");
    GameObject* right = Scenes::find("Canvas2/Content/GameOverMenu/Param/RightPlayer");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->siblingIndex(), a > b ? 1 : 0) << "the winner's row stands on top";
    EXPECT_EQ(ArchievementList::instance().count(ArchievementList::PlayTwoPlayerMode), 1);
    keepScreenshot("two_player_end.png");

    // The share button shares the screen with its text, then the game's link.
    testsupport::tap(kPanel + "Buttons/ShareButton");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "share" / "screenshot.png"));

    // After the end: a death reported twice brings one fighter back and scores nothing.
    DragConsoleController* dl = control(true);
    ASSERT_TRUE(dl);
    ASSERT_TRUE(fighter(true) && fighter(true)->health);
    dl->onDie.raise();
    fighter(true)->health->addHealth(-1000.0f);
    step(60 * 4);
    EXPECT_EQ(side(true, false).size(), 1u) << "one new left fighter, the old slot gone";
    EXPECT_EQ(game->scoreB, b);
    EXPECT_EQ(ArchievementList::instance().count(ArchievementList::PlayTwoPlayerMode), 1);
}

} // namespace
