// Contacts and triggers: counts, the view from each side, velocities from before the solver,
// layer matrix and ignored pairs, and handlers that tear things down mid-delivery.
#include "physics_test.h"

using namespace engine;
using physicstest::ContactCounter;

namespace {

// Checks what contact and trigger callbacks report, and how the scene holds up when a handler
// changes it. makeGround lays a floor without a body, its top at y = 0, and dropBall adds a moving
// circle of radius 10, so a resting ball sits at y = 10. The tests put counters on one or both
// sides, step the world and read the counts; hooks on the counters run code in the middle of
// delivery. makeGround must run before ground or groundCounter is used, and a new call overwrites
// both.
class Contacts : public physicstest::PhysicsTest {
protected:
    GameObject* ground = nullptr;
    ContactCounter* groundCounter = nullptr;
    void makeGround(int layer = 0) {
        ground = object("Ground", {0, -10});
        ground->setLayer(layer);
        box(ground, {400, 20});
        groundCounter = ground->addComponent<ContactCounter>();
    }
    GameObject* dropBall(Vec2 pos, Vec2 velocity, int layer = 0) {
        GameObject* ball = object("Ball", pos);
        ball->setLayer(layer);
        ball->addComponent<CircleCollider2D>()->setRadius(10);
        body(ball)->setVelocity(velocity);
        return ball;
    }
};

TEST_F(Contacts, EnterStayExitAndBothSidesView) {
    makeGround();
    GameObject* ball = dropBall({0, 30}, {0, -300});
    auto* counter = ball->addComponent<ContactCounter>();
    // The ball's lower edge starts at y = 20 and moves about 6 units in the first step, so it
    // lands within a few steps. The limit of 20 keeps a missing contact from looping for ever.
    for (int i = 0; i < 20 && counter->enters == 0; ++i) steps(1);
    ASSERT_EQ(counter->enters, 1);
    ASSERT_EQ(groundCounter->enters, 1);
    const Collision2D& seenByBall = counter->firstEnter;
    // A record is told from the listener's side: otherCollider() is the listener's own collider
    // and collider() the partner's. rigidbody() is null because the ground has a collider but no
    // body.
    EXPECT_EQ(seenByBall.otherCollider(), ball->getComponent<Collider2D>());
    EXPECT_EQ(seenByBall.collider(), ground->getComponent<Collider2D>());
    EXPECT_EQ(seenByBall.rigidbody(), nullptr);
    EXPECT_EQ(seenByBall.gameObject(), ground);
    // From before the solver: the ball was still coming down, though it has stopped by now.
    EXPECT_GT(seenByBall.relativeVelocity().y, 290.0f);
    // Read inside the callback, once the solver has stopped the ball, hence near 0.
    // relativeVelocity() is partner minus own, so a ball falling at 300 gives about +300 here and
    // -300 in the ground's record.
    EXPECT_NEAR(counter->enterVelocities.front().y, 0.0f, 30.0f);
    EXPECT_NEAR(groundCounter->firstEnter.relativeVelocity().y, -seenByBall.relativeVelocity().y, 1e-3f);
    ASSERT_GE(seenByBall.contactCount(), 1);
    EXPECT_NEAR(seenByBall.contacts()[0].normal.y, 1.0f, 1e-4f); // ground → ball
    EXPECT_NEAR(groundCounter->firstEnter.contacts()[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.contacts()[0].point.y, 0.0f, 1.0f);

    steps(30); // resting on the ground
    EXPECT_EQ(counter->enters, 1);
    // 30 steps at rest give one stay per step; 29 leaves room for one less, but both sides must
    // agree exactly.
    EXPECT_GE(counter->stays, 29);
    EXPECT_EQ(counter->stays, groundCounter->stays);
    EXPECT_EQ(counter->exits, 0);

    // Setting the transform lifts the ball out of contact without the solver. From y = 300 it
    // cannot fall back within the two steps that let the exit arrive.
    ball->transform()->setPosition({0, 300, 0});
    steps(2);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(groundCounter->exits, 1);
}

TEST_F(Contacts, TriggersReachDisabledComponentsOnColliderAndBodyObjects) {
    GameObject* zone = object("Zone", {0, 0});
    box(zone, {100, 20})->setTrigger(true);
    auto* zoneCounter = zone->addComponent<ContactCounter>();
    zoneCounter->setEnabled(false);
    GameObject* ball = object("Ball", {0, 60});
    body(ball)->setVelocity({0, -200});
    // The body sits on Ball and the collider on its child Part, so one overlap has to be told to
    // both objects.
    auto* bodyCounter = ball->addComponent<ContactCounter>();
    GameObject* part = object("Part", {0, 0}, ball);
    part->addComponent<CircleCollider2D>()->setRadius(5);
    auto* partCounter = part->addComponent<ContactCounter>();
    // The circle's lower edge falls from 55 to the zone's top at 10, and 60 steps carry it well
    // out below, so enter, stay and exit all fall in this one run.
    steps(60);
    for (ContactCounter* c : {zoneCounter, bodyCounter, partCounter}) {
        EXPECT_EQ(c->triggerEnters, 1);
        EXPECT_GE(c->triggerStays, 1);
        EXPECT_EQ(c->triggerExits, 1);
        EXPECT_EQ(c->enters, 0); // the ball fell through: no collision
    }
    EXPECT_LT(ball->transform()->position().y, -20.0f);
}

TEST_F(Contacts, LayerMatrixAndIgnoredPairs) {
    const int players = LayerMask::nameToLayer("Players"), ghosts = LayerMask::nameToLayer("Ghosts");
    ASSERT_EQ(players, 8);
    ASSERT_EQ(ghosts, 10);
    EXPECT_EQ(LayerMask::getMask("Players", "Ghosts"), (1 << 8) | (1 << 10));
    // Ghosts is row 10 of the matrix in kSettings, -257, which is ~(1 << 8): the Players bit is
    // cleared. Row 8 is left at -1, so that one cleared bit has to be enough to ignore the pair.
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(players, ghosts));
    EXPECT_EQ(Physics2D::getLayerCollisionMask(ghosts), ~(1 << 8));

    makeGround(ghosts);
    GameObject* through = dropBall({-100, 20}, {0, 0}, players);
    // Same height and no speed for both balls, so the layer alone decides which one falls past the
    // ground.
    GameObject* stopped = dropBall({100, 20}, {0, 0}, 0);
    steps(30);
    EXPECT_LT(through->transform()->position().y, -50.0f);
    EXPECT_NEAR(stopped->transform()->position().y, 10.0f, 1.0f);

    // An ignored pair lets go at once, touching contact included.
    auto* counter = stopped->addComponent<ContactCounter>();
    // The counter was added while the ball already rested, so what it has to hear is the exit. The
    // check below swaps the arguments: the order of a pair must not matter.
    Physics2D::ignoreCollision(*stopped->getComponent<Collider2D>(), *ground->getComponent<Collider2D>());
    EXPECT_TRUE(
        Physics2D::getIgnoreCollision(*ground->getComponent<Collider2D>(), *stopped->getComponent<Collider2D>()));
    steps(1);
    EXPECT_EQ(counter->exits, 1);
    steps(10);
    EXPECT_LT(stopped->transform()->position().y, 0.0f);

    // A layer change at run time, and the matrix changed at run time.
    GameObject* late = dropBall({0, 20}, {0, 0}, 0);
    steps(20);
    EXPECT_NEAR(late->transform()->position().y, 10.0f, 1.0f);
    // The ball is already resting, so the new matrix has to end an existing contact. Ten steps of
    // free fall take it about 20 units down, from 10 to below 0.
    Physics2D::ignoreLayerCollision(0, ghosts, true);
    steps(10);
    EXPECT_LT(late->transform()->position().y, 0.0f);
    GameObject* again = dropBall({150, 20}, {0, 0}, players);
    // The ball was made while its layer still ignored the ground's; the pair is allowed again
    // before a step runs, so it must land.
    Physics2D::ignoreLayerCollision(players, ghosts, false);
    steps(20);
    EXPECT_NEAR(again->transform()->position().y, 10.0f, 1.0f);
}

TEST_F(Contacts, HandlerDestroyingItsPartnerDropsTheRestOfItsContacts) {
    makeGround();
    std::vector<Ref<GameObject>> balls;
    std::vector<ContactCounter*> counters;
    for (int i = 0; i < 3; ++i) {
        // At x = -60, 0 and 60 the circles do not touch one another, and the gap of 1 unit to the
        // ground closes in the first step, as 100 units/s is 2 units a step.
        GameObject* b = dropBall({-60.0f + 60 * i, 11}, {0, -100});
        balls.emplace_back(b);
        counters.push_back(b->addComponent<ContactCounter>());
    }
    // All three land in the same step. The first ball told destroys the ground and the other
    // balls, re-parents itself and stops simulating; the later contacts of that step are dropped.
    int destroyerCalls = 0;
    // Captured by reference, which holds because balls and destroyerCalls outlive the steps below.
    // Each ball gets the same handler, so the test does not depend on which one is told first.
    for (ContactCounter* c : counters)
        c->onEnter = [&](ContactCounter& self, const Collision2D& col) {
            ++destroyerCalls;
            destroy(col.gameObject());
            for (const Ref<GameObject>& b : balls)
                if (b && b.get() != self.gameObject()) destroy(b);
            GameObject* holder = object("Holder", {0, 0});
            self.gameObject()->setParent(holder);
            self.getComponent<Rigidbody2D>()->setSimulated(false);
        };
    steps(3);
    EXPECT_EQ(destroyerCalls, 1);
    int told = 0;
    // A Ref turns false once its object is destroyed, so the list can still be counted here; the
    // raw pointers in counters may dangle by now.
    for (const Ref<GameObject>& b : balls) told += b ? 1 : 0;
    EXPECT_EQ(told, 1);
    steps(5);
    // The survivor keeps its Rigidbody2D though it no longer simulates, and the ground had none,
    // hence 1.
    EXPECT_EQ(Scenes::findObjectsOfType<Rigidbody2D>().size(), 1u);
}

TEST_F(Contacts, BothSidesHearAContactWhoseFirstSideDestroysItself) {
    // A projectile that destroys itself on a hit: the target hears the same contact whatever
    // the creation order (which decides which side Box2D names first), solid or trigger.
    for (bool projectileFirst : {true, false}) {
        for (bool trigger : {false, true}) {
            SCOPED_TRACE(std::string(projectileFirst ? "projectile made first" : "target made first") +
                         (trigger ? ", trigger" : ", solid"));
            // Clears the previous case. ground and groundCounter must not be used again until
            // makeGround has set them anew.
            World::get().reset();
            GameObject* projectile = nullptr;
            auto makeProjectile = [&] {
                // A box like the ground, so that only the creation order names the sides.
                projectile = object("Projectile", {0, 40});
                box(projectile, {20, 6});
                body(projectile)->setVelocity({0, -400});
                auto* own = projectile->addComponent<ContactCounter>();
                auto selfDestroy = [](ContactCounter& self) { destroy(self.gameObject()); };
                // Both hooks are set so that the same projectile serves the solid and the trigger
                // case.
                own->onEnter = [selfDestroy](ContactCounter& self, const Collision2D&) { selfDestroy(self); };
                own->onTrigger = [selfDestroy](ContactCounter& self, Collider2D&) { selfDestroy(self); };
            };
            if (projectileFirst) makeProjectile();
            makeGround();
            ground->getComponent<Collider2D>()->setTrigger(trigger);
            if (!projectileFirst) makeProjectile();
            // The raw projectile pointer is no use after the hit, so the loop watches a Ref and
            // ends when the object is gone.
            Ref<GameObject> alive(projectile);
            for (int i = 0; i < 20 && alive; ++i) steps(1);
            EXPECT_FALSE(alive);
            EXPECT_EQ(trigger ? groundCounter->triggerEnters : groundCounter->enters, 1);
        }
    }
}

TEST_F(Contacts, HandlerAddingBodiesAndRemovingJointsIsSafe) {
    makeGround();
    GameObject* ball = dropBall({0, 12}, {0, -50});
    GameObject* partner = dropBall({60, 12}, {0, -50});
    auto* joint = ball->addComponent<HingeJoint2D>();
    joint->setConnectedBody(partner->getComponent<Rigidbody2D>());
    auto* counter = ball->addComponent<ContactCounter>();
    counter->onEnter = [&](ContactCounter& self, const Collision2D&) {
        destroy(self.getComponent<HingeJoint2D>());
        // From y = 100 the new circle falls about 20 units in the steps left and stays clear of
        // the ball, so it cannot cause a second enter.
        GameObject* extra = object("Extra", {0, 100});
        extra->addComponent<CircleCollider2D>()->setRadius(5);
        body(extra);
    };
    (void)joint;
    steps(10);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(ball->getComponent<HingeJoint2D>(), nullptr);
    // Ball, partner and one Extra; the ground has no body. A handler run twice would leave 4.
    EXPECT_EQ(Scenes::findObjectsOfType<Rigidbody2D>().size(), 3u);
}

} // namespace
