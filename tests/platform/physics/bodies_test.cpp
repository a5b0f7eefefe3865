// Bodies: ballistic motion, the unit scale, continuous collision, transform sync both ways,
// frozen bodies, capsule mass and mirrored shapes.
#include "physics_test.h"

using namespace engine;
using physicstest::ContactCounter;

namespace {

class Bodies : public physicstest::PhysicsTest {};

// At t = 1 the closed form gives x = 300 and y = 400 - 490.5 = -90.5. With a step of 0.02 s the
// step error is 0.5 * 981 * 0.02 = 9.81, so the ball is expected near y = -100.31, moving at 400 -
// 981 = -581.
TEST_F(Bodies, BallisticLaunchMatchesClosedFormWithinTheStepError) {
    GameObject* ball = object("Ball", {0, 0});
    ball->addComponent<CircleCollider2D>()->setRadius(5);
    Rigidbody2D* rb = body(ball);
    rb->setAngularDrag(0);
    const Vec2 v0{300, 400}, g{0, -981};
    rb->setVelocity(v0);
    steps(50); // 1 s
    const float t = 1.0f, dt = Time::fixedDeltaTime();
    Vec3 p = ball->transform()->position();
    Vec2 exact = v0 * t + 0.5f * g * t * t;
    // Semi-implicit Euler adds the step's velocity before moving: y lags by ½·g·t·Δt exactly.
    float stepError = 0.5f * std::fabs(g.y) * t * dt;
    EXPECT_NEAR(p.x, exact.x, 1e-2f);
    EXPECT_NEAR(p.y, exact.y - stepError, 0.05f);
    EXPECT_LE(std::fabs(p.y - exact.y), stepError + 0.05f);
    EXPECT_NEAR(rb->velocity().y, v0.y + g.y * t, 0.05f);
}

// One step of 0.02 s at 800 units per second covers 16 units. Gravity is off and nothing is in the
// way, so a shorter distance would mean the speed was limited.
TEST_F(Bodies, FastArrowTravelsItsFullStepUncapped) {
    GameObject* arrow = object("Arrow", {0, 0});
    box(arrow, {40, 4});
    Rigidbody2D* rb = body(arrow);
    rb->setGravityScale(0);
    rb->setVelocity({800, 0});
    steps(1);
    EXPECT_NEAR(arrow->transform()->position().x, 16.0f, 1e-3f);
}

// The target spans x = 149 to 151. Checked only at the ends of steps, the 30 unit arrow would
// reach from 85 to 115 after one step and from 185 to 215 after two, never overlapping it. The hit
// therefore has to be found along the path.
TEST_F(Bodies, BulletArrowHitsThinTargetsInsteadOfTunnelling) {
    struct Case {
        const char* name;
        RigidbodyType2D targetType;
    } cases[] = {{"static wall", RigidbodyType2D::Static}, {"free limb", RigidbodyType2D::Dynamic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        GameObject* target = object("Target", {150, 0});
        box(target, {2, 80});
        // The static case adds no body at all: a collider without one already acts as a fixed
        // wall.
        if (c.targetType == RigidbodyType2D::Dynamic) body(target)->setGravityScale(0);
        GameObject* arrow = object("Arrow", {0, 0});
        box(arrow, {30, 2});
        Rigidbody2D* rb = body(arrow);
        rb->setBullet(true);
        rb->setGravityScale(0);
        rb->setVelocity({5000, 0}); // 100 units per step against a 2 unit target
        auto* counter = arrow->addComponent<ContactCounter>();
        steps(4);
        EXPECT_EQ(counter->enters, 1);
        EXPECT_LT(arrow->transform()->position().x, target->transform()->position().x);
    }
}

// Covers both directions of the sync. Kinematic and unsimulated bodies take the pose written to
// their transform, while a simulated dynamic body moves by itself and its transform follows.
TEST_F(Bodies, FollowingBodiesTakeTheirTransformAndDynamicOnesWriteBack) {
    GameObject* kin = object("Kinematic", {0, 0});
    box(kin, {10, 10});
    Rigidbody2D* kb = body(kin, RigidbodyType2D::Kinematic);
    GameObject* idle = object("Idle", {0, 100});
    box(idle, {10, 10});
    Rigidbody2D* ib = body(idle);
    ib->setSimulated(false);
    GameObject* falling = object("Falling", {0, 300});
    box(falling, {10, 10});
    Rigidbody2D* fb = body(falling);

    // The transforms are written after the bodies exist and before any step, so the new poses have
    // to be picked up by stepping.
    kin->transform()->setPosition({50, 20, 0});
    kin->transform()->setRotation(math::rotationZ(30));
    idle->transform()->setPosition({-40, 100, 0});
    steps(5);
    EXPECT_NEAR(kb->position().x, 50, 1e-3f);
    EXPECT_NEAR(kb->position().y, 20, 1e-3f);
    EXPECT_NEAR(kb->rotation(), 30, 1e-3f);
    EXPECT_NEAR(ib->position().x, -40, 1e-3f);
    EXPECT_NEAR(idle->transform()->position().y, 100, 1e-3f); // not falling
    // Five steps of gravity drop it by about 5.9 units, well past the 1 unit margin.
    EXPECT_LT(falling->transform()->position().y, 299.0f);
    EXPECT_NEAR(falling->transform()->position().y, fb->position().y, 1e-3f);

    // Writing a dynamic body's transform teleports it and keeps its motion.
    float vy = fb->velocity().y;
    falling->transform()->setPosition({500, 1000, 0});
    steps(1);
    EXPECT_NEAR(fb->position().x, 500, 1e-3f);
    // One step of gravity adds 981 * 0.02 = 19.62 to the downward speed, and the body then moves
    // for 0.02 s at the new speed, starting from the teleported height of 1000.
    EXPECT_NEAR(fb->position().y, 1000 + (vy - 19.62f) * 0.02f, 0.05f);
}

// The bodies move in world space, but head and torso are stored relative to parents, one mirrored
// and one moving itself. Writing back has to undo the parents' current transforms: a head
// converted against an outdated torso pose would end up away from its body.
TEST_F(Bodies, NestedDynamicBodiesWriteBackThroughTheirParents) {
    GameObject* root = object("Root", {100, 0});
    root->transform()->setLocalScale({-1, 1, 1}); // faces left
    GameObject* torso = object("Torso", {0, 0}, root);
    box(torso, {20, 40});
    Rigidbody2D* tb = body(torso);
    GameObject* head = object("Head", {0, 40}, torso);
    head->addComponent<CircleCollider2D>()->setRadius(10);
    Rigidbody2D* hb = body(head);
    tb->setVelocity({100, 0});
    hb->setVelocity({100, 50});
    hb->setAngularVelocity(90);
    steps(10);
    EXPECT_NEAR(head->transform()->position().x, hb->position().x, 1e-2f);
    EXPECT_NEAR(head->transform()->position().y, hb->position().y, 1e-2f);
    EXPECT_NEAR(torso->transform()->position().x, tb->position().x, 1e-2f);
    // Still in sync one step later: the write-back was not taken for a teleport.
    Vec2 v = hb->velocity();
    steps(1);
    EXPECT_NEAR(hb->velocity().x, v.x, 1e-2f);
    EXPECT_NEAR(hb->velocity().y, v.y - 19.62f, 0.05f);
}

// The hand's own transform is never written; only its parent moves. Its world pose still changes,
// from (0, 30) to (50, 30), and the body has to notice that through a parent that no longer has a
// body.
TEST_F(Bodies, ABodyBelowOneThatLeftTheWorldGoesOnFollowingItsTransform) {
    GameObject* root = object("Root", {0, 0});
    Rigidbody2D* rootBody = body(root, RigidbodyType2D::Kinematic);
    box(root, {10, 10});
    GameObject* hand = object("Hand", {0, 30}, root);
    box(hand, {4, 4});
    body(hand, RigidbodyType2D::Kinematic);
    // Steps once before the removal and once after, so the hand has been followed both with and
    // without a body above it when the root moves.
    steps(1);
    destroy(rootBody); // the object stays, without a body of its own
    steps(1);
    root->transform()->setPosition({50, 0, 0});
    steps(2);
    Rigidbody2D* hb = hand->getComponent<Rigidbody2D>();
    EXPECT_NEAR(hb->position().x, 50, 1e-3f);
    EXPECT_NEAR(hb->position().y, 30, 1e-3f);
}

// While frozen, the body ignores gravity but still follows its transform.
TEST_F(Bodies, FrozenBodyHoldsItsPoseAndReleasesWithoutAJump) {
    GameObject* bone = object("Bone", {0, 0});
    box(bone, {10, 40});
    Rigidbody2D* rb = body(bone);
    rb->setConstraints(RigidbodyConstraints2D::FreezeAll);
    steps(10);
    EXPECT_NEAR(bone->transform()->position().y, 0, 1e-4f);
    bone->transform()->setPosition({30, 10, 0}); // posed by a clip
    steps(1);
    EXPECT_NEAR(rb->position().x, 30, 1e-3f);
    rb->setConstraints(RigidbodyConstraints2D::None);
    // Neither the frozen steps nor the move to (30, 10) may leave speed behind. The first free
    // step then falls only 981 * 0.02 * 0.02 = 0.39 units, to about 9.61.
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
    steps(1);
    EXPECT_NEAR(bone->transform()->position().y, 10 - 981 * 0.02f * 0.02f, 1e-2f);
}

TEST_F(Bodies, CapsuleMassAndMirroredScale) {
    GameObject* go = object("Limb", {0, 0});
    auto* cap = go->addComponent<CapsuleCollider2D>();
    cap->setSize({20, 60});
    Rigidbody2D* rb = body(go);
    const float pi = 3.14159265f;
    float area = 20 * 40 + pi * 10 * 10; // units²
    EXPECT_NEAR(rb->mass(), area / (100 * 100), 1e-4f);

    cap->setOffset({10, 0});
    // Scaling x by -2 makes the capsule 40 wide and still 60 tall, so the radius becomes 20 and
    // the box part 40 by 20. The area is 800 + 1256.64 = 2056.64, positive despite the mirroring,
    // and the offset becomes 10 * -2 = -20.
    go->transform()->setLocalScale({-2, 1, 1});
    steps(1); // the scale change is picked up at the step
    float mirroredArea = 40 * 20 + pi * 20 * 20;
    EXPECT_NEAR(rb->mass(), mirroredArea / (100 * 100), 1e-4f);
    Rect b = cap->bounds();
    EXPECT_NEAR(b.center().x, go->transform()->position().x - 20, 1e-2f); // offset mirrored and scaled
    EXPECT_NEAR(b.width, 40, 1e-2f);

    // A mass set by hand replaces the one derived from the shape.
    rb->setMass(3);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
}

TEST_F(Bodies, BodiesMovedByTheirTransformsWakeTheSleepersTheyReachOrPass) {
    enum class Mover { BodilessCollider, StaticBody, KinematicBody, FrozenBody };
    struct Case {
        const char* name;
        Mover mover;
        bool passesThrough; // jumps from one side of the sleeper to the other in one step
    } cases[] = {
        {"bodiless collider lands on it", Mover::BodilessCollider, false},
        {"static body lands on it", Mover::StaticBody, false},
        {"kinematic body lands on it", Mover::KinematicBody, false},
        {"frozen bone lands on it", Mover::FrozenBody, false},
        {"posed bone sweeps past it", Mover::FrozenBody, true},
        {"moved wall sweeps past it", Mover::BodilessCollider, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        GameObject* ground = object("Ground", {0, -10});
        box(ground, {400, 20});
        GameObject* item = object("Item", {0, 10});
        box(item, {20, 20});
        Rigidbody2D* rb = body(item);
        auto* counter = item->addComponent<ContactCounter>();
        // Steps until the item falls asleep, with a limit of 200 so a restless item fails the
        // assertion below instead of looping for ever.
        for (int i = 0; i < 200 && rb->isAwake(); ++i) steps(1);
        ASSERT_TRUE(rb->isSleeping());
        // Resting on the ground has already counted as an enter, so contact with the mover is
        // measured against this number.
        const int entersAtRest = counter->enters;

        GameObject* mover = object("Mover", {-200, 10});
        box(mover, {20, 20});
        switch (c.mover) {
        case Mover::BodilessCollider: break;
        case Mover::StaticBody: body(mover, RigidbodyType2D::Static); break;
        case Mover::KinematicBody: body(mover, RigidbodyType2D::Kinematic); break;
        case Mover::FrozenBody: body(mover)->setConstraints(RigidbodyConstraints2D::FreezeAll); break;
        }
        steps(3);
        ASSERT_TRUE(rb->isSleeping()); // far away, it wakes nothing
        // The item spans x = -10 to 10. At 8 the mover covers -2 to 18, overlaps it from the right
        // and pushes it left. At 200 it overlaps the item neither before nor after the jump, so
        // only the path between the two poses can wake it.
        mover->transform()->setPosition({c.passesThrough ? 200.0f : 8.0f, 10, 0});
        steps(1);
        EXPECT_TRUE(rb->isAwake());
        if (!c.passesThrough) {
            steps(10);
            EXPECT_GT(counter->enters, entersAtRest);
            EXPECT_LT(item->transform()->position().x, -5.0f); // pushed out of the mover's way
        }
    }
}

// Deactivating and reactivating act at once: the queries between them run without a step. The same
// collider and body come back, still attached to each other.
TEST_F(Bodies, BodyOnInactiveObjectIsNotInTheWorld) {
    GameObject* go = object("Box", {0, 0});
    auto* col = box(go, {10, 10});
    Rigidbody2D* rb = body(go);
    EXPECT_TRUE(rb->inWorld());
    go->setActive(false);
    EXPECT_FALSE(rb->inWorld());
    EXPECT_FALSE(col->inWorld());
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    go->setActive(true);
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), col);
    EXPECT_EQ(col->attachedRigidbody(), rb);
}

// The child has no body of its own, so its collider belongs to the parent's. Asking for the base
// type Collider2D finds the CircleCollider2D, while a collider with no body above it reports null.
TEST_F(Bodies, ColliderFindsNearestAncestorBodyAndLookupFindsDerived) {
    GameObject* parent = object("Parent", {0, 0});
    Rigidbody2D* rb = body(parent);
    GameObject* child = object("Child", {20, 0}, parent);
    child->addComponent<CircleCollider2D>()->setRadius(5);
    EXPECT_EQ(child->getComponent<Collider2D>()->attachedRigidbody(), rb);
    GameObject* loose = object("Loose", {0, 200});
    auto* looseCol = box(loose, {10, 10});
    EXPECT_EQ(looseCol->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({20, 0}), child->getComponent<Collider2D>());
    // Moving the child out of its body's tree makes its collider static.
    child->setParent(nullptr);
    steps(1);
    EXPECT_EQ(child->getComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

} // namespace
