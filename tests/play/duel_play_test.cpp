// The duel test screen played headless with the authored fighters, the player's body and the
// spawner's computer archer driven directly (the computer's own timer is taken off): arrows of
// 40 damage kill a 100-health fighter with one headshot but need three body hits; the victim
// turns ragdoll once and reports its death once; a shield keeps every arrow off; and a
// screenshot shows one fighter standing with arrows stuck in it and the other fallen.
#include "app/startup.h"
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/playing_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "support/play_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;

const std::string kHead =
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Neck_HHH/TTTTTTTT/Head_HHH/TTTTTTTT";
const std::string kChest = "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT";

class DuelPlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Resources::setStrict(true);
    }

    /// A fresh duel screen whose arrows deal `damage`.
    void loadDuel(float damage) {
        World::get().reset();
        render::setDrawEveryFrame(false);
        Ref<GameObject> arrow = Resources::load<GameObject>("Projectiles/Arrow");
        ASSERT_TRUE(arrow);
        arrow->getComponent<ArrowController>()->damage = damage;
        Random::seed(2024);
        ASSERT_TRUE(Scenes::loadNow("DuelTest"));
        step(2);
        // These shots are the test's own: the computer archer's timer would add its own.
        for (AutomaticStickmanController* ai : Scenes::findObjectsOfType<AutomaticStickmanController>()) destroy(ai);
        step(1);
        player = fighterAt("Canvas/Player/PlayerSpawn");
        auto* spawner = Scenes::find("Canvas/ComputerSpawner")->getComponent<AutomaticSpawnController>();
        ASSERT_TRUE(spawner && spawner->currentStickman);
        enemy = spawner->currentStickman->getComponent<StickmanUpdater>()->stickman.get();
        ASSERT_TRUE(player && enemy);
        ASSERT_TRUE(player->archer() && enemy->archer());
    }
    static StickmanArcherCharacter* fighterAt(const std::string& path) {
        GameObject* go = Scenes::find(path);
        StickmanUpdater* u = go ? go->getComponent<StickmanUpdater>() : nullptr;
        return u ? u->stickman.get() : nullptr;
    }
    static void step(int frames) { World::get().stepFrames(frames); }

    /// World centre of a fighter part's collider.
    static Vec3 aimAt(StickmanArcherCharacter* fighter, const std::string& part) {
        GameObject* go = fighter->gameObject()->findChild(part);
        EXPECT_TRUE(go) << part;
        Collider2D* c = go ? go->getComponent<Collider2D>() : nullptr;
        EXPECT_TRUE(c) << part;
        if (!c) return {0, 0, 0};
        Rect b = c->bounds();
        return {b.x + b.width / 2, b.y + b.height / 2, 0};
    }

    /// One aimed shot of `shooter` at `target`'s part; steps until the arrow has stuck (or 3 s).
    /// Returns whether it stuck in the target.
    bool shootAt(StickmanArcherCharacter* shooter, StickmanArcherCharacter* target, const std::string& part) {
        StickmanArcherController* body = shooter->archer();
        for (int i = 0; i < 120 && !body->isShootable(); ++i) step(1);
        int hits = 0;
        bool inTarget = false;
        auto token = body->onArrowHit.add([&](float, ArrowController*, const Collision2D& c) {
            ++hits;
            inTarget = c.collider() && c.collider()->gameObject()->isChildOf(target->gameObject());
        });
        const float angle = shooter->archer()->transform()->lossyScale().x < 0 ? 135.0f : 45.0f;
        // The solver aims the arrow's middle; its tip runs half a length ahead along its
        // falling path, so the middle is aimed that much back and up for the tip to meet the part.
        const float towards = target->transform()->position().x > shooter->transform()->position().x ? 1.0f : -1.0f;
        Vec3 dest = aimAt(target, part) + Vec3{-23.0f * towards, 19.0f, 0};
        body->shot(800, angle, dest);
        for (int i = 0; i < 180 && hits == 0; ++i) step(1);
        body->onArrowHit.remove(token);
        return hits > 0 && inTarget;
    }

    StickmanArcherCharacter* player = nullptr;
    StickmanArcherCharacter* enemy = nullptr;
};

TEST_F(DuelPlay, AHeadshotKillsInOneHitWhereTheBodyTakesThree) {
    struct Case {
        const std::string* part;
        int hitsToKill;
        bool headshot;
    } cases[] = {{&kHead, 1, true}, {&kChest, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.part);
        loadDuel(40);
        int deaths = 0;
        enemy->onDie.add([&] { ++deaths; });
        Ref<StickmanArcherController> enemyBody = enemy->archer();
        int hits = 0;
        while (enemyBody->alive && hits < 5) {
            ASSERT_TRUE(shootAt(player, enemy, *c.part)) << "shot " << hits + 1 << " missed";
            ++hits;
        }
        EXPECT_EQ(hits, c.hitsToKill);
        EXPECT_EQ(enemy->headshot, c.headshot);
        EXPECT_EQ(deaths, 1);
        EXPECT_FLOAT_EQ(enemy->health->currentHealth, 0.0f);

        // The ragdoll: its bones are simulated bodies that fall, out of the fighter's root.
        step(90);
        EXPECT_EQ(deaths, 1) << "a fighter dies once";
        ASSERT_TRUE(enemyBody);
        EXPECT_FALSE(enemyBody->gameObject()->isChildOf(enemy->gameObject()));
        int dynamicBones = 0;
        for (Rigidbody2D* rb : enemyBody->getComponentsInChildren<Rigidbody2D>(false))
            dynamicBones += rb->bodyType() == RigidbodyType2D::Dynamic;
        EXPECT_GE(dynamicBones, 14);
    }
}

TEST_F(DuelPlay, AShieldKeepsArrowsOff) {
    loadDuel(40);
    ASSERT_TRUE(enemy->addShield(true, true, 5));
    step(2);
    StickmanArcherController* body = player->archer();
    body->shot(800, 45, aimAt(enemy, kChest));
    step(120);
    EXPECT_FLOAT_EQ(enemy->health->currentHealth, 100.0f);
    EXPECT_TRUE(enemy->archer()->alive);
}

TEST_F(DuelPlay, ScreenshotShowsAWoundedArcherAndAFallenOne) {
    loadDuel(40);
    // The enemy lands two body hits; the player answers with a headshot.
    ASSERT_TRUE(shootAt(enemy, player, kChest));
    ASSERT_TRUE(shootAt(enemy, player, kChest));
    ASSERT_TRUE(shootAt(player, enemy, kHead));
    step(100);
    EXPECT_FLOAT_EQ(player->health->currentHealth, 20.0f);
    EXPECT_TRUE(player->archer()->alive);
    EXPECT_FALSE(enemy->archer() && enemy->archer()->alive);

    int stuck = 0;
    for (ArrowController* a : player->getComponentsInChildren<ArrowController>(false))
        stuck += a->status == ArrowController::ArrowStatus::fixedjoint;
    EXPECT_EQ(stuck, 2);

    const std::filesystem::path file = dir_ / "duel.png";
    ASSERT_TRUE(render::saveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "duel.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace
