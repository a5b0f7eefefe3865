/*
 * Pins two bodies together with a Box2D revolute joint and converts between degrees and world
 * units outside and radians and metres inside. The fields hold the settings whether or not a joint
 * exists, and createJoint reads them when one is made. Anchor changes need a new joint, while
 * limit and motor changes go straight to the live one, which so keeps its zero angle.
 */
#include "platform/physics/hinge_joint_2d.h"

#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {
namespace {
physics::PhysicsSystem& sys() { return physics::PhysicsSystem::get(); }
} // namespace

void HingeJoint2D::reflect(TypeBuilder<HingeJoint2D>& t) {
    t.base<Joint2D>();
    t.field("anchor", &HingeJoint2D::anchor_);
    t.field("connectedAnchor", &HingeJoint2D::connectedAnchor_);
    t.field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor_);
    t.field("useLimits", &HingeJoint2D::useLimits_);
    t.field("limits", &HingeJoint2D::limits_);
    t.field("useMotor", &HingeJoint2D::useMotor_);
    t.field("motor", &HingeJoint2D::motor_);
}

void HingeJoint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    recreate();
}

// While auto-configure is on, the next creation overwrites this value with the point that meets
// anchor_.
void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    recreate();
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableLimit(on);
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    // The cast holds because createJoint makes nothing but revolute joints. Box2D needs lower <=
    // upper, so limits of 30 and -45 reach it as -45..30 degrees, while limits_ keeps the caller's
    // order.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint()))
        j->SetLimits(std::min(limits.min, limits.max) * math::Deg2Rad,
                     std::max(limits.min, limits.max) * math::Deg2Rad);
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(on);
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
    motor_ = motor;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
        float m = sys().metersPerUnit();
        j->SetMotorSpeed(motor.motorSpeed * math::Deg2Rad);
        // Torque holds length squared, so it takes the metre factor twice: at 100 units per metre,
        // 10000 becomes 1 N·m.
        j->SetMaxMotorTorque(std::max(0.0f, motor.maxMotorTorque) * m * m);
    }
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * math::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * math::Rad2Deg : 0.0f;
}

b2Joint* HingeJoint2D::createJoint(b2Body* own, b2Body* connected) {
    float m = sys().metersPerUnit();
    auto [worldAnchor, worldConnected] = worldAnchors(anchor_, connectedAnchor_, autoConfigureConnectedAnchor_);
    b2RevoluteJointDef def;
    def.bodyA = own;
    def.bodyB = connected;
    def.localAnchorA = own->GetLocalPoint(b2Vec2(worldAnchor.x * m, worldAnchor.y * m));
    def.localAnchorB = connected->GetLocalPoint(b2Vec2(worldConnected.x * m, worldConnected.y * m));
    // Angles count from the pose of this moment, so switching the joint on never moves a body.
    def.referenceAngle = connected->GetAngle() - own->GetAngle();
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    // limits_ may be stored in reverse order, so the two ends are sorted here as well.
    def.lowerAngle = std::min(limits_.min, limits_.max) * math::Deg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * math::Deg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * math::Deg2Rad;
    def.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque) * m * m;
    return sys().world().CreateJoint(&def);
}

} // namespace engine
