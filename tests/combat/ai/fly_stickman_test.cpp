// The flyer: it takes up a passenger (its place, health, layer set and facing), lands it where
// its own projectile struck, pushed out of the ground its contact shape overlaps there, and a
// flyer that dies drops its passenger dead.
#include "combat/control/duel_fixture.h"

#include "combat/ai/fly_stickman_controller.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody_2d.h"

using namespace engine;

namespace {

class FlyStickman : public duel::DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        duel::registerOnce<FlyStickmanController>("FlyStickmanController");
    }

    /// The flyer as a template would hold it: its object, its own spawn point below it, and the
    /// spawn point's child "Collider" (a 40 x 40 box 150 units under the fighter's feet).
    void makeFlyer(Vec2 at) {
        GameObject* root = GameObject::create("Flyer", canvas, true);
        root->setActive(false);
        flyerSpawn = spawn("StickmanArcher", at, true, true, {}, root);
        GameObject* shape = GameObject::create("Collider", flyerSpawn->gameObject(), true);
        shape->transform()->setLocalPosition({0, -150, 0});
        shape->addComponent<BoxCollider2D>()->setSize({40, 40});
        flyer = root->addComponent<FlyStickmanController>();
        root->setActive(true);
    }
    /// A static ground box whose top edge is at `top`.
    void ground(float top) {
        GameObject* g = GameObject::create("Ground", canvas, true);
        g->setLayer(LayerMask::nameToLayer("PhysicsWorld"));
        g->transform()->setPosition({600, top - 100, 0});
        g->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
        g->addComponent<BoxCollider2D>()->setSize({1200, 200});
    }

    FlyStickmanController* flyer = nullptr;
    StickmanUpdater* flyerSpawn = nullptr;
};

TEST_F(FlyStickman, CarriesItsPassengerAndLandsItWhereItsProjectileStruck) {
    makeFlyer({200, 400});
    StickmanUpdater* rider = spawn("StickmanArcher", {300, 300}, false, false);
    step(2);
    ASSERT_FALSE(flyer->gameObject()->activeSelf()) << "a flyer waits for its passenger";
    ASSERT_TRUE(flyer->contactCollider);
    EXPECT_FALSE(flyer->contactCollider->enabled()) << "the contact shape only measures";
    ASSERT_TRUE(rider->stickman && rider->stickman->health);
    rider->stickman->health->maximumHealth = 150.0f;
    rider->stickman->health->currentHealth = 90.0f;

    flyer->applyFlight(rider->gameObject()->transform());
    step(2);
    EXPECT_FALSE(rider->gameObject()->activeSelf());
    EXPECT_TRUE(flyer->gameObject()->activeSelf());
    EXPECT_EQ(flyer->stickmanPassenger.get(), rider);
    EXPECT_EQ(Vec2(flyerSpawn->transform()->position()), Vec2(300, 300)) << "it flies from the passenger's place";
    EXPECT_FALSE(flyerSpawn->watchRight) << "facing as its passenger";
    EXPECT_FALSE(flyerSpawn->normalType) << "on the passenger's side";
    ASSERT_TRUE(flyerSpawn->stickman && flyerSpawn->stickman->health);
    EXPECT_FLOAT_EQ(flyerSpawn->stickman->health->maximumHealth, 150.0f);
    EXPECT_FLOAT_EQ(flyerSpawn->stickman->health->currentHealth, 90.0f);

    // The projectile lands at (700, 240): the contact shape (150 below, from 70 to 110) would
    // reach 30 units into a ground whose top is at 100 - so both fighters land 30 units higher.
    ground(100.0f);
    GameObject* shot = GameObject::create("Shot", canvas, true);
    shot->transform()->setPosition({700, 240, 0});
    auto* projectile = shot->addComponent<ArrowController>();
    Ref<GameObject> shotRef(shot);
    step(1);
    flyerSpawn->setWatchRight(true);
    flyer->onArrowHit(10.0f, projectile, Collision2D());
    step(1);
    EXPECT_FALSE(shotRef) << "the projectile is used up";
    EXPECT_TRUE(rider->gameObject()->activeSelf());
    EXPECT_FALSE(flyer->gameObject()->activeSelf());
    const Vec2 landed(rider->transform()->position());
    EXPECT_NEAR(landed.x, 700.0f, 0.5f);
    EXPECT_NEAR(landed.y, 270.0f, 0.5f);
    EXPECT_EQ(Vec2(flyerSpawn->transform()->position()), landed);
    EXPECT_TRUE(rider->watchRight) << "the passenger lands facing as the flyer flew";
    EXPECT_FALSE(flyer->contactCollider->enabled());
}

TEST_F(FlyStickman, AFlyerThatDiesDropsItsPassengerDeadAndStoppingSetsItDownAlive) {
    for (bool dies : {true, false}) {
        SCOPED_TRACE(dies);
        World::get().reset();
        canvas = testsupport::makeReferenceCanvas();
        makeFlyer({200, 400});
        StickmanUpdater* rider = spawn("StickmanArcher", {300, 300}, false, false);
        step(2);
        Ref<StickmanArcherCharacter> carried = rider->stickman;
        flyer->applyFlight(rider->gameObject()->transform());
        step(2);
        if (dies) kill(flyerSpawn->stickman.get());
        else flyer->stopFlight();
        step(2);
        EXPECT_TRUE(rider->gameObject()->activeSelf());
        EXPECT_FALSE(flyer->gameObject()->activeSelf());
        ASSERT_TRUE(carried);
        ASSERT_TRUE(carried->archer());
        EXPECT_EQ(carried->archer()->alive, !dies);
    }
}

} // namespace
