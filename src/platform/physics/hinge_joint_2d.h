#pragma once
// A pin between two bodies that lets them turn about one point.
//
// Angles: the joint angle is the connected body's angle relative to this body's, in degrees,
// measured from the pose at the moment the joint was created or last enabled (0 then). Limits
// and motor speed use that angle. The engine does not mirror limits for mirrored bodies; a
// caller that mirrors a body mirrors the limits too.
#include "platform/physics/joint_2d.h"

namespace engine {

struct JointAngleLimits2D {
    float min = 0; // degrees
    float max = 0; // degrees
    static void reflect(TypeBuilder<JointAngleLimits2D>& t) {
        t.field("min", &JointAngleLimits2D::min);
        t.field("max", &JointAngleLimits2D::max);
    }
};

struct JointMotor2D {
    float motorSpeed = 0;         // degrees/s
    float maxMotorTorque = 10000; // kg·units²/s²
    static void reflect(TypeBuilder<JointMotor2D>& t) {
        t.field("motorSpeed", &JointMotor2D::motorSpeed);
        t.field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
    }
};

class HingeJoint2D : public Joint2D {
public:
    /// The pivot in this object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    /// The pivot in the connected body's object space (world space without a connected body).
    /// With autoConfigureConnectedAnchor it is recomputed at every creation to meet `anchor`.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);

    /// Degrees, see above (0 when not in the world).
    float jointAngle() const;
    /// Degrees/s.
    float jointSpeed() const;

    static void reflect(TypeBuilder<HingeJoint2D>& t);

protected:
    b2Joint* createJoint(b2Body* own, b2Body* connected) override;

private:
    Vec2 anchor_{0, 0};
    Vec2 connectedAnchor_{0, 0};
    bool autoConfigureConnectedAnchor_ = true;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

} // namespace engine
