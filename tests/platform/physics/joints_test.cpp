// Joints: hinge limits counted from the pose at creation (plain and mirrored), motors, and
// fixed joints that break once.
#include "physics_test.h"

using namespace engine;
using physicstest::ContactCounter;

namespace {

class Joints : public physicstest::PhysicsTest {
protected:
    struct Arm {
        GameObject* root;
        GameObject* arm;
        HingeJoint2D* hinge;
    };
    /// A static shoulder at the origin and a horizontal arm 60 units long hinged at its inner
    /// end, turned by `startDeg`, under a root with x scale `rootScaleX`.
    Arm makeArm(float rootScaleX, float startDeg, JointAngleLimits2D limits) {
        GameObject* root = object("Root", {0, 0});
        root->transform()->setLocalScale({rootScaleX, 1, 1});
        GameObject* shoulder = object("Shoulder", {0, 0}, root);
        box(shoulder, {10, 10});
        Rigidbody2D* sb = body(shoulder, RigidbodyType2D::Static);
        GameObject* arm = object("Arm", {0, 0}, root);
        arm->transform()->setLocalRotation(math::rotationZ(startDeg));
        box(arm, {60, 6})->setOffset({30, 0});
        body(arm)->setAngularDrag(2);
        auto* hinge = arm->addComponent<HingeJoint2D>();
        hinge->setConnectedBody(sb);
        hinge->setLimits(limits);
        hinge->setUseLimits(true);
        Physics2D::ignoreCollision(*shoulder->getComponent<Collider2D>(), *arm->getComponent<Collider2D>());
        return {root, arm, hinge};
    }
    static Vec2 tip(GameObject* arm) {
        Vec3 p = arm->transform()->transformPoint({60, 0, 0});
        return {p.x, p.y};
    }
};

TEST_F(Joints, HingeLimitsCountFromTheCreationPoseAlsoMirrored) {
    // Gravity swings the arm down until the limit stops it; the mirrored rig with mirrored
    // limits must swing as the mirror image.
    Arm plain = makeArm(1, 30, {-10, 20});
    Vec2 plainStart = tip(plain.arm);
    steps(1);
    EXPECT_NEAR(plain.hinge->jointAngle(), 0.0f, 1.0f); // no jump when created
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        lo = std::min(lo, plain.hinge->jointAngle());
        hi = std::max(hi, plain.hinge->jointAngle());
    }
    // The connected shoulder relative to the arm: the arm falling clockwise raises the angle.
    EXPECT_GE(lo, -10.5f);
    EXPECT_LE(hi, 20.5f);
    EXPECT_NEAR(plain.hinge->jointAngle(), 20.0f, 0.5f);
    Vec2 plainEnd = tip(plain.arm);
    EXPECT_NEAR(math::eulerZ(plain.arm->transform()->rotation()), 10.0f, 0.6f);

    World::get().reset();
    Arm mirrored = makeArm(-1, 30, {-20, 10});
    Vec2 mirroredStart = tip(mirrored.arm);
    EXPECT_NEAR(mirroredStart.x, -plainStart.x, 1e-3f);
    steps(151);
    EXPECT_NEAR(mirrored.hinge->jointAngle(), -20.0f, 0.5f);
    Vec2 mirroredEnd = tip(mirrored.arm);
    EXPECT_NEAR(mirroredEnd.x, -plainEnd.x, 0.3f);
    EXPECT_NEAR(mirroredEnd.y, plainEnd.y, 0.3f);
}

TEST_F(Joints, ReenabledHingeTakesTheCurrentPose) {
    Arm a = makeArm(1, 0, {-5, 5});
    a.hinge->setEnabled(false);
    a.arm->transform()->setLocalRotation(math::rotationZ(-60)); // posed while the joint is off
    steps(1);
    a.arm->getComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::None);
    a.hinge->setEnabled(true);
    EXPECT_NEAR(a.hinge->jointAngle(), 0.0f, 0.5f);
    Vec2 before = tip(a.arm);
    steps(1);
    Vec2 after = tip(a.arm);
    EXPECT_LT(glm::length(after - before), 2.0f);
}

TEST_F(Joints, HingeMotorTurnsAtItsSpeed) {
    Arm a = makeArm(1, 0, {-180, 180});
    a.hinge->setUseLimits(false);
    Physics2D::setGravity({0, 0});
    a.hinge->setMotor({90, 1e9f});
    a.hinge->setUseMotor(true);
    steps(50);
    EXPECT_NEAR(a.hinge->jointSpeed(), 90.0f, 1.0f);
}

TEST_F(Joints, FixedJointBreaksOnceAboveItsForce) {
    struct Case {
        float breakForce;
        bool breaks;
    } cases[] = {{30, true}, {60, false}}; // the block weighs 0.04 kg · 981 units/s² ≈ 39
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breakForce);
        World::get().reset();
        GameObject* block = object("Block", {0, 0});
        box(block, {20, 20});
        Rigidbody2D* rb = body(block);
        auto* weld = block->addComponent<FixedJoint2D>();
        weld->setBreakForce(c.breakForce);
        auto* counter = block->addComponent<ContactCounter>();
        steps(10);
        EXPECT_EQ(counter->breaks, c.breaks ? 1 : 0);
        EXPECT_EQ(block->getComponent<FixedJoint2D>() == nullptr, c.breaks);
        if (c.breaks) EXPECT_LT(block->transform()->position().y, -5.0f);
        else EXPECT_NEAR(block->transform()->position().y, 0.0f, 0.5f);
        if (!c.breaks) {
            EXPECT_NEAR(glm::length(weld->reactionForce()), rb->mass() * 981.0f, 1.0f);
        }
    }
}

} // namespace
