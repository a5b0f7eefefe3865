// The two-player game's rules on its authored scene: the weapon rotation of the owned weapons
// (an empty one still gives the bow), the points of a kill, the winner's title and row order
// at the end, and kills after the end that no longer count.
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/two_player_automatic_respawn.h"
#include "modes/two_player_controller.h"
#include "platform/core/core.h"
#include "platform/render/render_module.h"
#include "shop/archievement_list.h"
#include "support/play_screen.h"
#include "support/play_test.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using testsupport::label;
using testsupport::step;

const std::string kPanel = "Canvas2/Content/GameOverMenu/";

class TwoPlayerRules : public testsupport::PlayTest {
protected:
    TwoPlayerController* load() {
        render::setDrawEveryFrame(false);
        EXPECT_TRUE(Scenes::loadNow("TwoPlayer"));
        step(3);
        return Scenes::findObjectOfType<TwoPlayerController>();
    }
    static StickmanArcherCharacter* anyFighter() {
        for (StickmanUpdater* spawn : Scenes::findObjectsOfType<StickmanUpdater>())
            if (spawn->stickman) return spawn->stickman.get();
        return nullptr;
    }
};

TEST_F(TwoPlayerRules, TheRotationTakesTheOwnedWeaponsInItsOrderFromTheActiveOne) {
    // Rows 0, 1, 2 and 4 owned, row 2 active: the rotation is 0, 4, 2, 1 and starts at row 2.
    const auto& weapons = WeaponPref::weapons();
    for (int row : {1, 2, 4}) weapons[static_cast<size_t>(row)].buy(true);
    weapons[2].setActive();
    load();
    auto* respawn = Scenes::findObjectOfType<TwoPlayerAutomaticRespawn>();
    ASSERT_TRUE(respawn);
    const std::vector<std::string> expected{weapons[0].resourceName, weapons[4].resourceName, weapons[2].resourceName,
                                            weapons[1].resourceName};
    EXPECT_EQ(respawn->stickmanResourcesName, expected);
    ASSERT_EQ(respawn->stickmanTypes.size(), 2u);
    EXPECT_EQ(respawn->stickmanTypes[0], 3) << "each slot's first fighter took position 2";
    // The next fighters carry rows 1, 0, 4, 2 ...
    EXPECT_EQ(respawn->fighterAt(3), weapons[1].resourceName + "_M");
    EXPECT_EQ(respawn->fighterAt(4), weapons[0].resourceName + "_M");
    EXPECT_EQ(respawn->fighterAt(6), weapons[2].resourceName + "_M");
    // A rotation with nothing in it still arms the players.
    respawn->stickmanResourcesName.clear();
    EXPECT_EQ(respawn->fighterAt(7), weapons[0].resourceName + "_M");
}

TEST_F(TwoPlayerRules, TheEndShowsBothScoresWithTheWinnersTitleAndRowOnTop) {
    struct Case {
        int a, b;
        const char* title;
        int rightRow; // the right player's row among the two
    };
    const Case cases[] = {{5, 5, "Draw!", 0}, {6, 5, "Left player wins!", 1}, {3, 4, "Right player wins!", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ":" + std::to_string(c.b));
        ArchievementList::resetStatics();
        TwoPlayerController* game = load();
        ASSERT_TRUE(game);
        game->scoreA = c.a;
        game->scoreB = c.b;
        game->gameOver();
        game->gameOver(); // a second end call counts no second game
        EXPECT_EQ(label(kPanel + "Title"), c.title);
        EXPECT_EQ(label(kPanel + "Param/LeftPlayer/value"), std::to_string(c.a));
        EXPECT_EQ(label(kPanel + "Param/RightPlayer/value"), std::to_string(c.b));
        EXPECT_EQ(Scenes::find(kPanel + "Param/RightPlayer")->siblingIndex(), c.rightRow);
        EXPECT_EQ(ArchievementList::instance().count(ArchievementList::PlayTwoPlayerMode), 1);
    }
}

TEST_F(TwoPlayerRules, AHeadshotKillScoresTwoAndKillsAfterTheEndScoreNothing) {
    TwoPlayerController* game = load();
    ASSERT_TRUE(game);
    StickmanArcherCharacter* victim = anyFighter();
    ASSERT_TRUE(victim);
    victim->lastHitHeadshot = true;
    game->addScoreA(victim);
    victim->lastHitHeadshot = false;
    game->addScoreB(victim);
    EXPECT_EQ(game->scoreA, 2);
    EXPECT_EQ(game->atomScoreA, 1);
    EXPECT_EQ(game->scoreB, 1);
    EXPECT_EQ(game->maxScore, 2);
    step(2);
    EXPECT_EQ(label("Canvas/Hud/ScoreA/Value"), "2");
    game->gameOver();
    game->addScoreA(victim);
    game->addScoreB(victim);
    EXPECT_EQ(game->scoreA, 2);
    EXPECT_EQ(game->scoreB, 1);
}

} // namespace
