// The authored endless game with its kills made by hand: from the 20th kill two spawners share
// the field and both still send a new opponent after the 30th kill; and a computer archer with
// each thrown weapon reaches the standing player at every shot meant to hit, from where its
// spawner draws its place and from the nearest and the farthest place the authored areas hold.
#include "support/play_screen.h"
#include "support/play_test.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/random.h"
#include "platform/render/render_module.h"
#include "wallet/weapon_pref.h"

#include <cmath>
#include <limits>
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
        skipTutorial();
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
    /// The x of the fighter-wide place nearest to (or farthest from) `playerX` among the places
    /// the authored areas hold: the first spawner's own and the second spawner's two.
    static float extremePlace(AutomaticSpawnController* spawner, float playerX, bool farthest) {
        std::vector<RectTransform*> areas = {spawner->gameObject()->rectTransform()};
        GameObject* two = Scenes::find("Canvas/Area/TwoAutomaticStickman");
        EXPECT_TRUE(two && two->childCount() == 2);
        for (int i = 0; two && i < two->childCount(); ++i) areas.push_back(two->child(i)->rectTransform());
        RectTransform* fighter = spawner->automaticStickarcher->gameObject()->rectTransform();
        float best = std::numeric_limits<float>::quiet_NaN();
        for (RectTransform* area : areas) {
            Vec3 corners[4];
            area->getWorldCorners(corners);
            const float half = area->transformVector({fighter->rect().size() * 0.5f, 0}).x;
            for (float x : {corners[0].x + half, corners[2].x - half}) {
                const float d = std::abs(x - playerX);
                if (std::isnan(best) || (farthest ? d > std::abs(best - playerX) : d < std::abs(best - playerX)))
                    best = x;
            }
        }
        return best;
    }
    /// Narrows the spawner's area to the one fighter-wide place centred on `x`.
    static void standOnlyAt(AutomaticSpawnController* spawner, float x) {
        RectTransform* area = spawner->gameObject()->rectTransform();
        RectTransform* fighter = spawner->automaticStickarcher->gameObject()->rectTransform();
        area->setSizeDelta({fighter->rect().width, area->sizeDelta().y});
        Vec3 corners[4];
        area->getWorldCorners(corners);
        const float centre = 0.5f * (corners[0].x + corners[2].x);
        area->setAnchoredPosition(area->anchoredPosition() + Vec2((x - centre) / area->lossyScale().x, 0));
        ASSERT_NEAR(spawner->getRandomPosition(area, fighter).x, x, 0.5f);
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
            if (StickmanArcherCharacter* foe = opponentOf(spawner); foe && foe->health)
                foe->health->addHealth(-100000.0f);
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
    const std::map<int, int> firstScore = {{0, 0},  {3, 6},  {4, 11}, {2, 16}, {1, 21},
                                           {6, 26}, {8, 32}, {9, 36}, {7, 42}, {5, 46}};
    // Where the opponent stands: where the spawner draws it, or at the nearest and the farthest
    // place that any authored area (the first spawner's, the second spawner's two) holds.
    enum class Place { Drawn, Nearest, Farthest };
    struct Case {
        const char* name;
        Place place;
        unsigned seed;
    };
    const Case cases[] = {{"drawn", Place::Drawn, 3},
                          {"drawn", Place::Drawn, 8},
                          {"nearest place", Place::Nearest, 3},
                          {"farthest place", Place::Farthest, 3}};
    for (const auto& [position, score] : firstScore) {
        const std::string weapon = WeaponPref::weapons()[static_cast<size_t>(position)].resourceName;
        SCOPED_TRACE(weapon);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(c.seed);
            World::get().reset();
            render::setDrawEveryFrame(false);
            Random::seed(c.seed);
            PlayingSceneController* game = load();
            ASSERT_TRUE(game);
            auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
            ASSERT_TRUE(spawner && spawner->automaticStickarcher);
            if (c.place != Place::Drawn) {
                ASSERT_TRUE(game->playerPrefab);
                auto* playerSpawn = game->playerPrefab->gameObject()->getComponentInChildren<StickmanUpdater>(true);
                ASSERT_TRUE(playerSpawn);
                standOnlyAt(spawner,
                            extremePlace(spawner, playerSpawn->transform()->position().x, c.place == Place::Farthest));
            }
            spawner->score = score; // before its first clone
            step(5);
            // Every shot is meant to hit, and the shots come quickly.
            AutomaticStickmanController::perfectShotCountMin = 1;
            AutomaticStickmanController::perfectShotCountMax = 1;
            StickmanArcherCharacter* foe = nullptr;
            ASSERT_TRUE(stepUntil([&] { return (foe = opponentOf(spawner)) != nullptr; }, 2));
            ASSERT_EQ(foe->archer()->StickmanPrefab, weapon);
            ASSERT_TRUE(game->player && game->player->health);
            // The player outlives any two hits, a headshot too, so each shot is seen on its own.
            Ref<HealthController> health = game->player->health;
            health->setMaximumHealth(100000.0f);
            int launches = 0, hits = 0;
            const auto token = foe->archer()->OnArrowShoot.add([&launches] { ++launches; });
            float before = health->currentHealth;
            stepUntil(
                [&] {
                    if (!health) return true;
                    if (health->currentHealth < before) ++hits;
                    before = health->currentHealth;
                    return hits >= 2 || launches >= 3;
                },
                16);
            EXPECT_EQ(hits, 2) << "of the first two shots, both meant to hit, " << hits << " reached the player ("
                               << launches << " launched)";
            if (StickmanArcherCharacter* still = opponentOf(spawner)) still->archer()->OnArrowShoot.remove(token);
        }
    }
}

} // namespace
