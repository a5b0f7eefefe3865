// The rig component on a two-bone body built in code: capsules fitted to the limb images,
// limits moved onto the bones, the rebuilt hinges of a left-facing body, the freeze switches,
// and the aspect table.
#include "rig_fixture.h"

using namespace engine;
using rigtest::RigTest;

namespace {

// Adds nothing to RigTest but a suite name. The tests read the component's state straight after it
// is added or switched, and run frames only where the physics world or a deferred destruction has
// to catch up.
class RigGenerator : public RigTest {};

} // namespace

// The two arguments are the hinge's authored limits and the angle of the arm's limb. No frame runs
// before the checks, so fitting, limit shift, joint record and collider pairing must all be
// complete once the component has been added.
TEST_F(RigGenerator, CreationFitsCapsulesMovesLimitsAndRecordsTheJoints) {
    SmallRig s = makeSmallRig({-30, 40}, -20);

    auto* capsule = s.pelvisLimb->getComponent<CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
    // A capsule is as long as the limb's length plus its thickness: 60 + 10 gives 70 by 10. Its
    // centre lies half the limb's length from the pivot, which is the 30 of the offset.
    EXPECT_NEAR(capsule->size().x, 70.0f, 1e-4f);
    EXPECT_NEAR(capsule->size().y, 10.0f, 1e-4f);
    EXPECT_NEAR(capsule->offset().x, 30.0f, 1e-4f); // the centre of a rectangle drawn from its pivot
    EXPECT_NEAR(capsule->offset().y, 0.0f, 1e-4f);
    auto* armCapsule = s.armLimb->getComponent<CapsuleCollider2D>();
    ASSERT_NE(armCapsule, nullptr);
    EXPECT_NEAR(armCapsule->size().x, 48.0f, 1e-4f);
    EXPECT_EQ(s.pelvis->getComponent<Collider2D>(), nullptr) << "bones themselves get no collider";

    // The limb turned by -20 (stored as 340) moves both limits by -20.
    EXPECT_NEAR(s.hinge->limits().min, -50.0f, 1e-3f);
    // The stored 340 has to be read as -20 first: -30 - 20 = -50 and 40 - 20 = 20. Added as it
    // stands, it would give 310 and 380.
    EXPECT_NEAR(s.hinge->limits().max, 20.0f, 1e-3f);
    EXPECT_TRUE(s.rig->limitUpdated);
    // A second shift would move the limits on to -70 and 0, so a call made while limitUpdated is
    // true must leave them as they are.
    s.rig->updateJointLitmit(); // only once
    EXPECT_NEAR(s.hinge->limits().min, -50.0f, 1e-3f);

    ASSERT_EQ(s.rig->aspects.count("normal"), 1u);
    const auto& normal = s.rig->aspects.at("normal");
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0].name, "Arm");
    // The record holds the shifted limits, not the authored -30 and 40, so it has to be taken
    // after the shift. Otherwise applying "normal" later would undo the move onto the bones.
    EXPECT_NEAR(normal[0].limitMin, -50.0f, 1e-3f);
    EXPECT_NEAR(normal[0].limitMax, 20.0f, 1e-3f);

    // childs: breadth first, the rig's own object left out; colliders: the two capsules.
    ASSERT_EQ(s.rig->childs.size(), 4u);
    EXPECT_EQ(s.rig->childs[0].get(), s.pelvis);
    EXPECT_EQ(s.rig->childs[1].get(), s.pelvisLimb);
    EXPECT_EQ(s.rig->childs[3].get(), s.armLimb);
    ASSERT_EQ(s.rig->colliders.size(), 2u);
    // The pelvis capsule runs from -5 to 65 along a limb of 60, so it reaches past both ends.
    // Neighbours that overlap at a joint would push each other apart if their contacts were not
    // ignored.
    EXPECT_TRUE(Physics2D::getIgnoreCollision(*s.rig->colliders[0], *s.rig->colliders[1]));
}

TEST_F(RigGenerator, LimbWithAnotherColliderKeepsItAndInactiveLimbsAreNotPaired) {
    GameObject* body = rectObject("Body", canvas, {640, 360}, {100, 100});
    GameObject* head = rectObject("Head_HHH", body, {0, 0}, {10, 10});
    head->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    GameObject* headLimb = rectObject("TTTTTTTT", head, {0, 0}, {30, 30});
    headLimb->addComponent<CircleCollider2D>();
    GameObject* leg = rectObject("Leg", body, {0, -50}, {10, 10});
    leg->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    GameObject* legLimb = rectObject("TTTTTTTT", leg, {0, 0}, {40, 10});
    GameObject* spare = rectObject("Spare", body, {0, 50}, {10, 10});
    GameObject* spareLimb = rectObject("TTTTTTTT", spare, {0, 0}, {40, 10});
    // Switched off before the component is added, because fitting and pairing happen at that
    // moment. Switching it off later would leave its pairs already ignored.
    spare->setActive(false);
    auto* rig = body->addComponent<StickmanStartGenerator>();

    EXPECT_EQ(headLimb->getComponent<CapsuleCollider2D>(), nullptr);
    // The count over the base type also catches an added collider of some other kind, which the
    // capsule check above would miss.
    EXPECT_EQ(headLimb->getComponents<Collider2D>().size(), 1u);
    ASSERT_NE(legLimb->getComponent<CapsuleCollider2D>(), nullptr);
    ASSERT_NE(spareLimb->getComponent<CapsuleCollider2D>(), nullptr) << "inactive limbs are fitted too";
    // The list holds the circle and both capsules, the inactive one included. Being listed
    // therefore does not mean being paired: of the three possible pairs only circle and leg is
    // ignored.
    ASSERT_EQ(rig->colliders.size(), 3u);
    auto* circle = headLimb->getComponent<Collider2D>();
    auto* legCapsule = legLimb->getComponent<Collider2D>();
    auto* spareCapsule = spareLimb->getComponent<Collider2D>();
    EXPECT_TRUE(Physics2D::getIgnoreCollision(*circle, *legCapsule));
    EXPECT_FALSE(Physics2D::getIgnoreCollision(*circle, *spareCapsule));
    EXPECT_FALSE(Physics2D::getIgnoreCollision(*legCapsule, *spareCapsule));
}

TEST_F(RigGenerator, RebuiltHingesCopyTheSettingsAndMirrorForALeftFacingBody) {
    // Both cases start from {-30, 40} shifted by -20 to {-50, 20}. Mirroring negates the limits
    // and swaps them, so that min stays below max: {-20, 50}.
    struct Case {
        const char* name;
        float scaleX;
        JointAngleLimits2D want;
    } cases[] = {{"right", 1, {-50, 20}}, {"left", -1, {-20, 50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty world, so the canvas has to be made again before the rig is
        // built on it.
        World::get().reset();
        canvas = makeCanvas();
        SmallRig s = makeSmallRig({-30, 40}, -20, c.scaleX);
        // The paired values differ from each other, 15 and 250 for the motor, infinity and 900 for
        // breaking, so a copy that swaps two of them fails below.
        s.hinge->setMotor({15, 250});
        s.hinge->setUseMotor(true);
        s.hinge->setBreakForce(std::numeric_limits<float>::infinity());
        s.hinge->setBreakTorque(900);
        s.hinge->setEnableCollision(true);
        frames(1);
        Vec2 connectedAnchor = s.hinge->connectedAnchor();
        // The Ref turns false once the joint is destroyed, whereas s.hinge would be left dangling.
        // After the reset the old joint is reached only through this Ref.
        Ref<HingeJoint2D> old(s.hinge);

        // The replacement is made at once but the old joint goes away with the next frame. That is
        // why its limits can still be read on the next line, and why the count of hinges is taken
        // after a frame.
        s.rig->resetHingeJoint2D();
        EXPECT_NEAR(old->limits().min, c.want.min, 1e-3f) << "the old joint is mirrored too";
        frames(1);

        EXPECT_FALSE(old) << "the old joint is destroyed";
        auto hinges = s.arm->getComponents<HingeJoint2D>();
        ASSERT_EQ(hinges.size(), 1u);
        HingeJoint2D* made = hinges[0];
        EXPECT_TRUE(made->enabled());
        EXPECT_TRUE(made->inWorld());
        EXPECT_NEAR(made->limits().min, c.want.min, 1e-3f);
        EXPECT_NEAR(made->limits().max, c.want.max, 1e-3f);
        EXPECT_TRUE(made->useLimits());
        EXPECT_TRUE(made->useMotor());
        EXPECT_FLOAT_EQ(made->motor().motorSpeed, 15);
        EXPECT_FLOAT_EQ(made->motor().maxMotorTorque, 250);
        EXPECT_EQ(made->breakForce(), math::Infinity);
        EXPECT_FLOAT_EQ(made->breakTorque(), 900);
        EXPECT_TRUE(made->enableCollision());
        EXPECT_EQ(made->connectedBody(), s.pelvis->getComponent<Rigidbody2D>());
        // Automatic configuration has to stay off on the new hinge, so that it keeps the connected
        // anchor copied from the old one instead of working out its own.
        EXPECT_FALSE(made->autoConfigureConnectedAnchor());
        EXPECT_NEAR(made->connectedAnchor().x, connectedAnchor.x, 1e-3f);
        EXPECT_NEAR(made->connectedAnchor().y, connectedAnchor.y, 1e-3f);
    }
}

TEST_F(RigGenerator, SwitchesFreezeAndReleaseTheBones) {
    SmallRig s = makeSmallRig({-30, 40}, 0);
    auto* armBody = s.arm->getComponent<Rigidbody2D>();

    // Joints go off before the bodies turn static, and the release below runs the other way round:
    // bodies first, then joints.
    s.rig->enableJoints(false);
    s.rig->beStatic(true);
    EXPECT_EQ(armBody->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(armBody->bodyType(), RigidbodyType2D::Static);
    EXPECT_FALSE(s.hinge->enabled());
    Vec3 before = s.arm->transform()->position();
    // Half a second at 60 frames a second, long enough for gravity to show on a bone that was not
    // held.
    frames(30);
    EXPECT_NEAR(glm::length(s.arm->transform()->position() - before), 0.0f, 1e-4f);

    s.rig->beStatic(false);
    s.rig->enableJoints(true);
    EXPECT_EQ(armBody->constraints(), RigidbodyConstraints2D::None);
    EXPECT_EQ(s.pelvis->getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(s.hinge->enabled());

    s.rig->freeze();
    EXPECT_EQ(s.hinge->limits().min, 0.0f);
    EXPECT_EQ(s.hinge->limits().max, 0.0f);
    // freeze() has left both limits at 0, where a flip would change nothing visible. An uneven
    // range shows it: {-10, 25} becomes {-25, 10}.
    s.hinge->setLimits({-10, 25});
    s.rig->flipJointLitmit();
    EXPECT_NEAR(s.hinge->limits().min, -25.0f, 1e-4f);
    EXPECT_NEAR(s.hinge->limits().max, 10.0f, 1e-4f);
}

TEST_F(RigGenerator, AspectsApplyByNameAndAMissingOneIsReported) {
    SmallRig s = makeSmallRig({-30, 40}, 0);
    // The lower-case name still has to reach the bone "Arm", so aspects match names without regard
    // to case. The limits are given but switched off, and must be written to the hinge all the
    // same.
    JointUtility::StickmanJoint loose("arm", true, 20, 100, false, -90, 90, 500, 600);
    s.rig->addAspect("loose", {loose});

    {
        LogCapture cap;
        EXPECT_FALSE(s.rig->applyAspect("sleepy"));
        EXPECT_TRUE(cap.contains("Wrong Aspect \"sleepy\" at applyAspect"));
    }
    EXPECT_NEAR(s.hinge->limits().min, -30.0f, 1e-4f) << "nothing changed";

    EXPECT_TRUE(s.rig->applyAspect("loose"));
    EXPECT_FALSE(s.hinge->useLimits());
    EXPECT_NEAR(s.hinge->limits().min, -90.0f, 1e-4f);
    EXPECT_TRUE(s.hinge->useMotor());
    EXPECT_FLOAT_EQ(s.hinge->breakForce(), 500);

    // "normal" was recorded at creation, before "loose" was applied, and so brings back the motor
    // switch and the infinite break force as well as the limits.
    EXPECT_TRUE(s.rig->applyAspect("normal"));
    EXPECT_TRUE(s.hinge->useLimits());
    EXPECT_NEAR(s.hinge->limits().min, -30.0f, 1e-4f);
    EXPECT_FALSE(s.hinge->useMotor());
    EXPECT_EQ(s.hinge->breakForce(), math::Infinity);

    // A second aspect of a taken name keeps the first.
    s.rig->addAspect("loose", std::vector<JointUtility::StickmanJoint>{});
    // Had the empty list replaced the first one, the size would be 0.
    EXPECT_EQ(s.rig->aspects.at("loose").size(), 1u);
}

TEST_F(RigGenerator, ChildrenByNameExactOrContainedIgnoringCase) {
    std::vector<GameObject*> list{GameObject::create("L_Arm_HHHAND"), GameObject::create("R_Arm_HHHAND"),
                                  GameObject::create("Hand_HHHAND"), GameObject::create("Head_HHH"), nullptr};
    // Exact matching compares the whole name and its case. The null entry in the list has to be
    // skipped in both modes.
    EXPECT_EQ(StickmanStartGenerator::getAllChildByName(list, "Hand_HHHAND", true).size(), 1u);
    // Both arms and the hand contain the text once case is ignored. "Head_HHH" does not, since its
    // name ends before the "AND".
    EXPECT_EQ(StickmanStartGenerator::getAllChildByName(list, "hhhand", false).size(), 3u);
    EXPECT_EQ(StickmanStartGenerator::getAllChildByName(list, "hand_hhhand", true).size(), 0u);
    EXPECT_EQ(StickmanStartGenerator::getAllChildByName(list, "arm_", false).size(), 2u);
}
