#pragma once
// Joint records of a fighter's rig: the settings of its hinge joints as plain values, read from
// joints, written back to them, and kept as text with one record per line (so a set of joint
// settings can be saved and applied to another fighter later).
#include "platform/core/game_object.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HingeJoint2D;
}

class JointUtility {
public:
    /// The settings of one hinge joint. Unlimited values (infinite, or the largest float) are
    /// kept as positive infinity here and become math::Infinity again on a joint.
    struct StickmanJoint {
        /// Name of the bone object that holds the joint.
        std::string name;
        bool useMotor = false;
        bool useLimit = false;
        float motorSpeed = 0;     // degrees/s
        float maxMotorTorque = 0; // kg·units²/s²
        float limitMin = 0;       // degrees
        float limitMax = 0;       // degrees
        float breakForce = kUnlimited;
        float breakTorque = kUnlimited;

        static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

        StickmanJoint() = default;
        StickmanJoint(std::string name, bool useMotor, float motorSpeed, float maxMotorTorque, bool useLimit,
                      float limitMin, float limitMax, float breakForce, float breakTorque);
        /// The joint's settings; with `colliderName`, limits are moved by the signed z angle of
        /// the bone's child of that name (limits authored against the limb image become limits
        /// against the bone).
        StickmanJoint(const engine::HingeJoint2D& joint, const std::optional<std::string>& colliderName);

        static float inInfinity(float v);
        static float outInfinity(float v);
        /// The z angle `ez` (in [0, 360)) as a signed angle: ez - 360 when the quaternion's z
        /// component `qz` is negative, so a turn of -20 degrees reads -20.
        static float getZAngle(float qz, float ez);
        /// The signed z angle of a transform's local rotation.
        static float signedZAngle(const engine::Transform& t);
        void applyToJoint(engine::HingeJoint2D& joint, bool limit, bool motor, bool breakforce) const;

        bool operator==(const StickmanJoint&) const = default;
    };

    /// The records of the objects' hinge joints, in the objects' order (missing objects skipped).
    static std::vector<StickmanJoint> getAllJoint(const std::vector<engine::GameObject*>& objects,
                                                  const std::optional<std::string>& colliderName);
    /// Every hinge joint below `object` (breadth first) whose bone has a record takes it whole.
    static void applyJoints(engine::GameObject* object, const std::vector<StickmanJoint>& joints);
    /// The first record whose name matches ignoring case.
    static std::optional<StickmanJoint> getJointByName(const std::string& name,
                                                       const std::vector<StickmanJoint>& joints);

    /// One JSON object per record, each followed by a line feed; unlimited values are written as
    /// the string "Infinity".
    static std::string toJson(engine::GameObject* object);
    static std::string toJson(const std::vector<StickmanJoint>& joints);
    /// Blank lines are skipped; lines that are no record are logged and skipped.
    static std::vector<StickmanJoint> fromJson(const std::string& text);
    static void fromJson(engine::GameObject* object, const std::string& text);
};
