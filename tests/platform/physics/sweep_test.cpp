// The engine's own sweep of fast free bodies against moving ones: the body is put where it first
// touched, and from there the hit goes as a hit on a static shape that Box2D sweeps itself: one
// enter with the usual points, normal and relative velocity, the solver's push, one exit.
#include "physics_test.h"

using namespace engine;
using physicstest::ContactCounter;

namespace {

class Sweep : public physicstest::PhysicsTest {
protected:
    /// A thin plate whose left face is at x = 149, and an arrow 30 long flying at it at 5000
    /// units/s (100 units a step), its nose at x = 15.
    void build(RigidbodyType2D plateType) {
        plate = object("Plate", {150, 0});
        box(plate, {2, 80});
        Rigidbody2D* pb = body(plate, plateType);
        pb->setGravityScale(0);
        plateCounter = plate->addComponent<ContactCounter>();
        arrow = object("Arrow", {0, 0});
        box(arrow, {30, 2});
        arrowBody = body(arrow);
        arrowBody->setBullet(true);
        arrowBody->setGravityScale(0);
        arrowBody->setVelocity({5000, 0});
        arrowCounter = arrow->addComponent<ContactCounter>();
    }
    /// Steps until the arrow hears its first enter; the number of steps taken.
    int stepToHit(int limit = 6) {
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (arrowCounter->enters > 0) return i;
        }
        return -1;
    }

    GameObject* plate = nullptr;
    GameObject* arrow = nullptr;
    Rigidbody2D* arrowBody = nullptr;
    ContactCounter* plateCounter = nullptr;
    ContactCounter* arrowCounter = nullptr;
};

TEST_F(Sweep, TheBodyIsPutWhereItTouchedAndTheHitIsToldAsBox2DsOwn) {
    build(RigidbodyType2D::Dynamic);
    // The nose reaches the face 1.34 steps in: the second step would cross the plate. The sweep
    // leaves the arrow touching it, and the next step's contact tells the hit.
    steps(2);
    float nose = arrow->transform()->position().x + 15;
    float face = plate->transform()->position().x - 1;
    EXPECT_NEAR(nose, face, 1.5f) << "put back where it first touched the plate";
    ASSERT_EQ(stepToHit(), 1);
    EXPECT_EQ(plateCounter->enters, 1);

    const Collision2D& hit = arrowCounter->firstEnter;
    EXPECT_EQ(hit.collider(), plate->getComponent<BoxCollider2D>());
    EXPECT_NEAR(hit.relativeVelocity().x, -5000, 1); // the approach, before the solver
    EXPECT_NEAR(hit.relativeVelocity().y, 0, 1);
    ASSERT_GT(hit.contactCount(), 0);
    for (const ContactPoint2D& p : hit.contacts()) {
        EXPECT_NEAR(p.point.x, face, 1.5f);
        EXPECT_LE(std::fabs(p.point.y), 3.5f); // on the arrow's nose, skins included
        EXPECT_NEAR(p.normal.x, -1, 1e-3f);    // from the plate towards the arrow
    }
    const Collision2D& felt = plateCounter->firstEnter;
    ASSERT_GT(felt.contactCount(), 0);
    EXPECT_NEAR(felt.contacts().front().normal.x, 1, 1e-3f);
    EXPECT_NEAR(felt.relativeVelocity().x, 5000, 1);

    // The solver resolved it: the plate is pushed and the arrow stays on its side.
    EXPECT_GT(plate->getComponent<Rigidbody2D>()->velocity().x, 100);
    steps(10);
    EXPECT_EQ(arrowCounter->enters, 1);
    EXPECT_EQ(plateCounter->enters, 1);
    EXPECT_LT(arrow->transform()->position().x, plate->transform()->position().x);
}

TEST_F(Sweep, AHitOnAMovingBodyEndsAsAHitOnAStaticOne) {
    // A hit handler that stops the arrow (it sticks) or lets it through (an ignore): against a
    // moving plate the same enter, exit and stop as against a static one, which Box2D sweeps,
    // and the moving plate takes the arrow's push either way.
    enum class Then { Stop, LetThrough };
    struct Case {
        const char* name;
        RigidbodyType2D plate;
        Then then;
    } cases[] = {{"moving plate, stopped", RigidbodyType2D::Dynamic, Then::Stop},
                 {"static plate, stopped", RigidbodyType2D::Static, Then::Stop},
                 {"moving plate, let through", RigidbodyType2D::Dynamic, Then::LetThrough},
                 {"static plate, let through", RigidbodyType2D::Static, Then::LetThrough}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        build(c.plate);
        BoxCollider2D* plateBox = plate->getComponent<BoxCollider2D>();
        arrowCounter->onEnter = [&c, plateBox](ContactCounter& self, const Collision2D&) {
            if (c.then == Then::Stop) self.getComponent<Rigidbody2D>()->setSimulated(false);
            else Physics2D::ignoreCollision(*self.getComponent<BoxCollider2D>(), *plateBox);
        };
        ASSERT_GT(stepToHit(), 0);
        float speed = arrowBody->velocity().x;
        EXPECT_LT(speed, 2500) << "resolved before the handler ran";
        steps(4);
        EXPECT_EQ(arrowCounter->enters, 1);
        EXPECT_EQ(arrowCounter->exits, 1);
        EXPECT_EQ(plateCounter->enters, 1);
        EXPECT_EQ(plateCounter->exits, 1);
        if (c.then == Then::Stop) { // where it hit: nose at the plate's face
            EXPECT_LE(arrow->transform()->position().x + 15, plate->transform()->position().x - 1 + 1.5f);
        }
        if (c.plate == RigidbodyType2D::Dynamic) {
            EXPECT_GT(plate->getComponent<Rigidbody2D>()->velocity().x, 100);
        }
    }
}

TEST_F(Sweep, AFastBodyHeldByAJointIsNotPutBackButStillHits) {
    // Moving a held body back would tear its joint: Box2D's own continuous solver takes it.
    build(RigidbodyType2D::Dynamic);
    GameObject* tail = object("Tail", {-20, 0});
    tail->addComponent<CircleCollider2D>()->setRadius(1);
    Rigidbody2D* tailBody = body(tail);
    tailBody->setGravityScale(0);
    tailBody->setVelocity({5000, 0});
    Physics2D::ignoreCollision(*tail->getComponent<CircleCollider2D>(), *arrow->getComponent<BoxCollider2D>());
    auto* joint = arrow->addComponent<FixedJoint2D>();
    joint->setConnectedBody(tailBody);
    ASSERT_GT(stepToHit(), 0);
    steps(3);
    EXPECT_EQ(arrowCounter->enters, 1);
    EXPECT_LT(arrow->transform()->position().x, plate->transform()->position().x);
    float gap = arrow->transform()->position().x - tail->transform()->position().x;
    EXPECT_NEAR(gap, 20, 1.0f) << "the joint held";
}

} // namespace
