// The authored endless game with its kills made by hand: from the 20th kill two spawners share
// the field and both still send a new opponent after the 30th kill; and a computer archer with
// each thrown weapon reaches the standing player at the shots meant to hit.
#include "support/play_screen.h"
#include "support/play_test.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/random.h"
#include "platform/render/render_module.h"
#include "wallet/weapon_pref.h"

#include <map>

namespace {

using namespace engine;
using namespace testsupport;

class EndlessScene : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
    }
    PlayingSceneController* load() {
        EXPECT_TRUE(Scenes::loadNow("PlayingScene"));
        return Scenes::findObjectOfType<PlayingSceneController>();
    }
    /// The live opponent of a spawner, if any.
    static StickmanArcherCharacter* opponentOf(AutomaticSpawnController* spawner) {
        if (!spawner->currentStickman) return nullptr;
        auto* spawn = spawner->currentStickman->getComponent<StickmanUpdater>();
        StickmanArcherCharacter* fighter = spawn ? spawn->stickman.get() : nullptr;
        return fighter && fighter->archer() && fighter->archer()->alive ? fighter : nullptr;
    }
    /// Keeps the player standing whatever the computer hits.
    static void healPlayer(PlayingSceneController* game) {
        if (game->player && game->player->health) game->player->health->addHealth(1000.0f);
    }
};

TEST_F(EndlessScene, AfterTheThirtiethKillBothSpawnersStillSendOpponents) {
    Random::seed(5);
    LogCapture log;
    PlayingSceneController* game = load();
    ASSERT_TRUE(game);
    // Each live opponent falls as a deadly hit would fell it, as soon as it stands.
    for (int frame = 0; frame < 60 * 120 && game->atomscore < 30; ++frame) {
        healPlayer(game);
        for (AutomaticSpawnController* spawner : Scenes::findObjectsOfType<AutomaticSpawnController>())
            if (StickmanArcherCharacter* foe = opponentOf(spawner); foe && foe->health) foe->health->addHealth(-100000.0f);
        step();
    }
    ASSERT_EQ(game->atomscore, 30);
    std::vector<AutomaticSpawnController*> spawners = Scenes::findObjectsOfType<AutomaticSpawnController>();
    ASSERT_EQ(spawners.size(), 2u) << "the 20th kill made two spawners of one";
    step(60 * 3); // past the 2 s respawn delay
    for (AutomaticSpawnController* spawner : spawners) {
        SCOPED_TRACE(spawner->gameObject()->name());
        EXPECT_TRUE(opponentOf(spawner)) << "each spawner sends its next opponent";
        EXPECT_TRUE(spawner->automaticStickarcher) << "each keeps a template of its own";
        EXPECT_TRUE(spawner->automaticStickarcher->gameObject()->isChildOf(spawner->gameObject()));
    }
    EXPECT_FALSE(log.contains(LogLevel::Error, "Spawner"));
    // The 50th and 60th kills raise the health of one spawner each: both still have a template.
    EXPECT_TRUE(spawners[0]->superHealth());
    EXPECT_TRUE(spawners[1]->superHealth());
}

TEST_F(EndlessScene, AComputerArcherWithEachThrownWeaponReachesTheStandingPlayer) {
    // The first death count at which the spawner hands out each weapon position.
    const std::map<int, int> firstScore = {{0, 0}, {3, 6}, {4, 11}, {2, 16}, {1, 21},
                                           {6, 26}, {8, 32}, {9, 36}, {7, 42}, {5, 46}};
    for (const auto& [position, score] : firstScore) {
        const std::string weapon = WeaponPref::weapons()[static_cast<size_t>(position)].resourceName;
        SCOPED_TRACE(weapon);
        for (unsigned seed : {3u, 8u}) {
            SCOPED_TRACE(seed);
            World::get().reset();
            render::setDrawEveryFrame(false);
            Random::seed(seed);
            PlayingSceneController* game = load();
            ASSERT_TRUE(game);
            auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
            ASSERT_TRUE(spawner);
            spawner->score = score; // before its first clone
            step(5);
            // Every shot is meant to hit, and the shots come quickly.
            AutomaticStickmanController::perfectShotCountMin = 1;
            AutomaticStickmanController::perfectShotCountMax = 1;
            StickmanArcherCharacter* foe = nullptr;
            ASSERT_TRUE(stepUntil([&] { return (foe = opponentOf(spawner)) != nullptr; }, 2));
            ASSERT_EQ(foe->archer()->StickmanPrefab, weapon);
            ASSERT_TRUE(game->player && game->player->health);
            const float full = game->player->health->currentHealth;
            EXPECT_TRUE(stepUntil([&] { return game->player && game->player->health &&
                                               game->player->health->currentHealth < full; }, 16))
                << "two shots meant to hit, and the player was never reached";
        }
    }
}

} // namespace
