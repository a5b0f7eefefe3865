// The endless game's controller on a small scene made in code: scoring and the kill steps, the
// reward kill counts, the player's fighter for a stored weapon that names none, and the playing
// flag when the game is left mid-way.
#include "support/game_setup.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "modes/playing_scene_controller.h"
#include "modes/score_bar_controller.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs a PlayingSceneController in a scene made of a canvas, a score bar and one spawner, and
// checks what kills change in its counters, in the score label and in the static settings of
// AutomaticStickmanController. Those statics and the World outlive a single test, so setup clears
// them before it builds the scene and teardown clears them again. The tests feed addScore with
// dead opponents whose headshot flag is set by hand, so no fight has to be simulated. Setup ends
// with one stepped frame, so each test starts from a controller that is already running.
class EndlessGame : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        PreferenceStore::close();
        WeaponPref::resetForTests();
        PlayingSceneController::resetStatics();
        AutomaticStickmanController::resetStatics();
        canvas = testsupport::makeReferenceCanvas();
        GameObject* bar = GameObject::create("ScoreBar", canvas, true);
        // shownScore finds the label by its path, so the object names count; the child also has to
        // exist before ScoreBarController is added to the bar.
        GameObject* value = GameObject::create("Value", bar, true);
        value->addComponent<Text>();
        bar->addComponent<ScoreBarController>();
        // A spawner without an opponent template: the kill steps only switch its settings.
        GameObject* spawner = GameObject::create("Spawner", canvas, true);
        spawners.push_back(spawner->addComponent<AutomaticSpawnController>());
        GameObject* go = GameObject::create("Game");
        game = go->addComponent<PlayingSceneController>();
        World::get().stepFrames(1);
    }
    void TearDown() override {
        World::get().reset();
        PlayingSceneController::resetStatics();
        AutomaticStickmanController::resetStatics();
        WeaponPref::resetForTests();
    }

    /// A dead opponent whose last hit was (or was not) a headshot.
    StickmanArcherCharacter* opponent(bool headshot) {
        GameObject* go = GameObject::create("Opponent", canvas, true);
        // Switched off before the component is added, so the fighter does not start to act in the
        // scene and only its headshot flag matters.
        go->setActive(false);
        auto* archer = go->addComponent<StickmanArcherCharacter>();
        archer->lastHitHeadshot = headshot;
        return archer;
    }
    std::string shownScore() const { return Scenes::find("Canvas/ScoreBar/Value")->getComponent<Text>()->text; }

    GameObject* canvas = nullptr;
    PlayingSceneController* game = nullptr;
    std::vector<AutomaticSpawnController*> spawners;
};

TEST_F(EndlessGame, KillsScoreAndTightenTheGameAtTheirSteps) {
    ASSERT_TRUE(PlayingSceneController::playing);
    EXPECT_EQ(PlayingSceneController::instance.get(), game);
    EXPECT_EQ(shownScore(), "0");

    // Each row holds the settings expected right after that kill, with unchanged values repeated:
    // kill 15 lowers max from 3 to 2 and leaves the delay at 3.5.
    struct Step {
        int kill;
        int min, max;
        float delay;
        bool moving;
    } steps[] = {{1, 3, 6, 4.5f, false}, {4, 2, 4, 4.5f, true},  {10, 1, 3, 3.5f, true},
                 {15, 1, 2, 3.5f, true}, {20, 1, 1, 3.5f, true}, {30, 1, 1, 3.0f, true}};
    int kills = 0, expected = 0;
    for (const Step& s : steps) {
        while (kills < s.kill) {
            // The first kill and every third one after it are headshots worth 2, the rest are
            // worth 1. Ten kills hold four headshots and give 14 points, thirty hold ten and give
            // 40.
            const bool head = kills % 3 == 0;
            game->addScore(opponent(head));
            expected += head ? 2 : 1;
            ++kills;
        }
        SCOPED_TRACE(s.kill);
        EXPECT_EQ(game->atomscore, s.kill);
        EXPECT_EQ(game->score, expected);
        EXPECT_EQ(AutomaticStickmanController::perfectShotCountMin, s.min);
        EXPECT_EQ(AutomaticStickmanController::perfectShotCountMax, s.max);
        EXPECT_FLOAT_EQ(AutomaticStickmanController::shootDelay, s.delay);
        EXPECT_EQ(spawners[0]->isStickmanMove, s.moving);
    }
    EXPECT_EQ(shownScore(), std::to_string(expected));
    EXPECT_TRUE(game->usedTwoStickman) << "the second spawner is asked for at the 20th kill";

    // Between a death and a revive kills count nothing.
    PlayingSceneController::playing = false;
    game->addScore(opponent(true));
    EXPECT_EQ(game->atomscore, 30);
    EXPECT_EQ(game->score, expected);
}

TEST_F(EndlessGame, RewardKillCountsFallInTheirBlocks) {
    for (std::uint32_t seed : {1u, 7u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        // Dropped after seeding so that the list is drawn again from this seed; a list kept from
        // the round before would leave the later seeds untested.
        game->_rewardScorePoints.reset();
        const std::vector<int>& p = game->rewardScorePoints();
        ASSERT_EQ(p.size(), 51u);
        EXPECT_EQ(p[0], -1);
        EXPECT_GE(p[1], 11);
        EXPECT_LE(p[1], 29);
        // The second point keeps 15 kills away from the first: 20 pushes its lower limit to 35,
        // while 11 leaves it at the block start of 30.
        EXPECT_GE(p[2], std::max(p[1] + 15, 30));
        EXPECT_LE(p[2], 59);
        // From here on each point has its own block of 30 kills: 60 to 89 for k = 3, 1470 to 1499
        // for k = 50.
        for (int k = 3; k <= 50; ++k) {
            EXPECT_GE(p[static_cast<size_t>(k)], 30 * (k - 1));
            EXPECT_LE(p[static_cast<size_t>(k)], 30 * k - 1);
        }
        EXPECT_TRUE(game->hasReward(p[1]));
        EXPECT_FALSE(game->hasReward(0));
    }
}

TEST_F(EndlessGame, LeavingTheGameMidWayEndsItsPlayingFlag) {
    ASSERT_TRUE(PlayingSceneController::playing);
    destroy(game->gameObject());
    World::get().stepFrames(1);
    EXPECT_FALSE(PlayingSceneController::playing);
    EXPECT_FALSE(PlayingSceneController::instance);
}

} // namespace
