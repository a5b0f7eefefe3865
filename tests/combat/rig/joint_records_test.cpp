// Joint records: read from hinges (unlimited values, limits moved by the limb image), written
// back, looked up by name, and kept as text one record per line.
#include "rig_fixture.h"

#include <cmath>

using namespace engine;
using rigtest::RigTest;
using Record = JointUtility::StickmanJoint;

namespace {

// Checks how hinge settings travel between live joints, record values and text. Each test runs on
// a fresh scene from the fixture and builds the small rigs it needs, whose one hinge sits on the
// bone "Arm". Records are read from that hinge or written by hand, then applied back directly, by
// bone name or through text, and the hinge is read again. Unlimited values change form on the way:
// infinity in a record, the largest float on a joint.
class JointRecords : public RigTest {};

constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace

// For a turn about z, q.z is the sine of half the angle, so it carries the sign: -90 gives about
// -0.707. The pair 179 and -179 lie two degrees apart but must keep opposite signs.
TEST_F(JointRecords, SignedZAngleOfTheLimb) {
    struct Case {
        float degrees;
        float want;
    } cases[] = {{-20, -20}, {20, 20}, {0, 0}, {179, 179}, {-179, -179}, {-90, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Quat q = math::rotationZ(c.degrees);
        EXPECT_NEAR(StickmanStartGenerator::getZAngle(q.z, math::eulerZ(q)), c.want, 1e-3f);
    }
}

// Both signs of both unlimited forms collapse to positive infinity in the record, while a finite
// value such as -12.5 passes through unchanged.
TEST_F(JointRecords, UnlimitedValuesAreInfiniteInRecordsAndLargestFloatOnJoints) {
    struct Case {
        float in;
        float record;
        float joint;
    } cases[] = {{math::Infinity, kInf, math::Infinity},
                 {-math::Infinity, kInf, math::Infinity},
                 {kInf, kInf, math::Infinity},
                 {-kInf, kInf, math::Infinity},
                 {-12.5f, -12.5f, -12.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Record::inInfinity(c.in), c.record);
        EXPECT_EQ(Record::outInfinity(Record::inInfinity(c.in)), c.joint);
    }

    // The limb's turn of -20 shifts the limits from -30..40 to -50..20 while the rig is built.
    SmallRig s = makeSmallRig({-30, 40}, -20); // break force left at its default: never
    s.hinge->setBreakTorque(-kInf);
    Record r(*s.hinge, std::nullopt);
    EXPECT_EQ(r.name, "Arm");
    EXPECT_TRUE(std::isinf(r.breakForce) && r.breakForce > 0);
    EXPECT_TRUE(std::isinf(r.breakTorque) && r.breakTorque > 0);
    EXPECT_NEAR(r.limitMin, -50.0f, 1e-3f); // the joint's own (already moved) limits
    // Naming the limb image adds its -20 once more: -50 becomes -70, and 20 becomes 0.
    Record withLimb(*s.hinge, std::string("TTTTTTTT"));
    EXPECT_NEAR(withLimb.limitMin, -70.0f, 1e-3f);
    EXPECT_NEAR(withLimb.limitMax, 0.0f, 1e-3f);

    // Finite values first, so that the unlimited ones coming from the record show up as a change.
    s.hinge->setBreakForce(5);
    s.hinge->setBreakTorque(6);
    r.applyToJoint(*s.hinge, false, false, true);
    EXPECT_EQ(s.hinge->breakForce(), math::Infinity);
    EXPECT_EQ(s.hinge->breakTorque(), math::Infinity);
    EXPECT_NEAR(s.hinge->limits().min, -50.0f, 1e-3f) << "limits untouched without the limit part";
}

TEST_F(JointRecords, ApplyingPartsAndLookingUpByName) {
    SmallRig s = makeSmallRig({-30, 40}, 0);
    // Arguments run: name, motor use, speed, torque, limit use, lower and upper limit, break
    // force, break torque.
    Record r("ARM", true, 45, 300, true, -5, 5, 100, 200);
    r.applyToJoint(*s.hinge, true, false, false);
    EXPECT_NEAR(s.hinge->limits().min, -5.0f, 1e-4f);
    EXPECT_FALSE(s.hinge->useMotor());
    r.applyToJoint(*s.hinge, false, true, false);
    EXPECT_TRUE(s.hinge->useMotor());
    EXPECT_FLOAT_EQ(s.hinge->motor().motorSpeed, 45);
    // The record holds 100, but the break part was not asked for, so the hinge keeps its default.
    EXPECT_EQ(s.hinge->breakForce(), math::Infinity);

    std::vector<Record> list{Record("Neck_HHH", false, 0, 0, true, -1, 1, kInf, kInf),
                             Record("Pelvis_BBB", false, 0, 0, true, -2, 2, kInf, kInf),
                             Record("PELVIS_bbb", false, 0, 0, true, -3, 3, kInf, kInf)};
    // Case is ignored, so the second and third records both match; their limits, -2 and -3, tell
    // which was returned. The whole name must match, so "pelvis" finds nothing.
    auto found = JointUtility::getJointByName("pelvis_bbb", list);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->limitMin, -2.0f) << "the first match wins";
    EXPECT_FALSE(JointUtility::getJointByName("pelvis", list));

    // applyJoints reaches every hinge below the object by bone name; others keep theirs.
    JointUtility::applyJoints(s.body, {Record("arm", false, 0, 0, true, -7, 8, 50, 60)});
    EXPECT_NEAR(s.hinge->limits().max, 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.hinge->breakForce(), 50);
    // No bone is called "leg", so the upper limit stays 8 instead of becoming 1.
    JointUtility::applyJoints(s.body, {Record("leg", false, 0, 0, true, -1, 1, 1, 1)});
    EXPECT_NEAR(s.hinge->limits().max, 8.0f, 1e-4f);
}

TEST_F(JointRecords, TextHoldsOneRecordPerLineAndReadsBack) {
    std::vector<Record> list{Record("Pelvis_BBB", true, -12.5f, kInf, false, -30, 40, kInf, 250),
                             Record("L_Leg_LLL", false, 0, 1000, true, -5, 120, 3000, kInf)};
    std::string text = JointUtility::toJson(list);
    // JSON has no number for infinity, so unlimited values are written as the string "Infinity".
    EXPECT_EQ(text.substr(0, text.find('\n')),
              R"({"name":"Pelvis_BBB","useMotor":true,"useLimit":false,"motorSpeed":-12.5,"maxMotorTorque":"Infinity",)"
              R"("limitMin":-30.0,"limitMax":40.0,"breakForce":"Infinity","breakTorque":250.0})");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(JointUtility::fromJson(text), list);

    // Blank lines are skipped quietly, broken lines with a warning; plain large numbers and the
    // largest float read as they stand.
    std::string mixed = "\n   \n" + text.substr(0, text.find('\n') + 1) +
                        "not json\n[1,2]\n{\"name\": 5}\n{\"name\":\"x\",\"limitMin\":\"lots\"}\n\t\n" +
                        R"({"name":"R_Arm_HHHAND","breakForce":3.4028235e38,"limitMax":1e300})" + "\n";
    // Must exist before the read so that it catches the warnings.
    LogCapture cap;
    std::vector<Record> read = JointUtility::fromJson(mixed);
    // The four broken lines are dropped without ending the read, and a record may leave out
    // fields, as the last one does.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], list[0]);
    EXPECT_EQ(read[1].name, "R_Arm_HHHAND");
    // The largest float stays finite here, whereas 1e300 is beyond float range and becomes
    // infinite.
    EXPECT_EQ(read[1].breakForce, math::Infinity);
    EXPECT_TRUE(std::isinf(read[1].limitMax));
    EXPECT_TRUE(cap.contains("no joint record"));
    EXPECT_TRUE(JointUtility::fromJson("").empty());
}

TEST_F(JointRecords, TextOfARigAppliesToAnotherRig) {
    SmallRig a = makeSmallRig({-30, 40}, 0);
    // Set after the build, so these replace the limits the rig was prepared with.
    a.hinge->setLimits({-11, 22});
    a.hinge->setBreakForce(777);
    std::string text = JointUtility::toJson(a.body);
    SmallRig b = makeSmallRig({-30, 40}, 0);
    JointUtility::fromJson(b.body, text);
    EXPECT_NEAR(b.hinge->limits().min, -11.0f, 1e-4f);
    EXPECT_NEAR(b.hinge->limits().max, 22.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b.hinge->breakForce(), 777);
    EXPECT_EQ(b.hinge->breakTorque(), math::Infinity);
}
