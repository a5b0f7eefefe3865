/*
 * Builds a Box2D weld joint from the stored settings, and rebuilds it through recreate() whenever
 * the frequency or damping ratio changes, since both go into the joint definition.
 */
#include "platform/physics/fixed_joint_2d.h"

#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {
void FixedJoint2D::reflect(TypeBuilder<FixedJoint2D>& t) {
    t.base<Joint2D>();
    t.field("anchor", &FixedJoint2D::anchor_);
    t.field("connectedAnchor", &FixedJoint2D::connectedAnchor_);
    t.field("autoConfigureConnectedAnchor", &FixedJoint2D::autoConfigureConnectedAnchor_);
    t.field("frequency", &FixedJoint2D::frequency_);
    t.field("dampingRatio", &FixedJoint2D::dampingRatio_);
}

// A negative value is stored as 0, which createJoint takes as rigid.
void FixedJoint2D::setFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
    recreate();
}

void FixedJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    recreate();
}

b2Joint* FixedJoint2D::createJoint(b2Body* own, b2Body* connected) {
    float m = physics::PhysicsSystem::get().metersPerUnit();
    auto [worldAnchor, worldConnected] = worldAnchors(anchor_, connectedAnchor_, autoConfigureConnectedAnchor_);
    b2WeldJointDef def;
    def.bodyA = own;
    def.bodyB = connected;
    // World units times metres per unit give Box2D metres, which each body turns into its own
    // local frame.
    def.localAnchorA = own->GetLocalPoint(b2Vec2(worldAnchor.x * m, worldAnchor.y * m));
    def.localAnchorB = connected->GetLocalPoint(b2Vec2(worldConnected.x * m, worldConnected.y * m));
    def.referenceAngle = connected->GetAngle() - own->GetAngle();
    def.collideConnected = enableCollision();
    // At 0 the definition keeps zero stiffness and damping, so the damping ratio counts only above
    // 0. The spring acts on the angle and scales with the inertia of the bodies.
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, own, connected);
    return physics::PhysicsSystem::get().world().CreateJoint(&def);
}

} // namespace engine
