/*
 * Ties a joint component's life to the physics system and does the unit and anchor work its
 * subclasses share. Enabling hands the component to the system and disabling takes it back; in
 * between, setters that call recreate() have the Box2D joint rebuilt. Subclasses call worldAnchors
 * from createJoint to place both ends.
 */
#include "platform/physics/joint_2d.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {
namespace {
physics::PhysicsSystem& sys() { return physics::PhysicsSystem::get(); }
} // namespace

void Joint2D::reflect(TypeBuilder<Joint2D>& t) {
    t.field("connectedBody", &Joint2D::connectedBody_);
    t.field("enableCollision", &Joint2D::enableCollision_);
    t.field("breakForce", &Joint2D::breakForce_);
    t.field("breakTorque", &Joint2D::breakTorque_);
}

void Joint2D::onEnable() {
    broken_ = false;
    sys().addJoint(*this);
}

void Joint2D::onDisable() { sys().removeJoint(*this); }

// Without registration the change just stays in the fields until the next creation.
void Joint2D::recreate() {
    if (registered_) sys().recreateJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject()->getComponent<Rigidbody2D>(); }

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = Ref<Rigidbody2D>(body);
    recreate();
}

void Joint2D::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    recreate();
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_) return {0, 0};
    float u = sys().unitsPerMeter();
    // Box2D keeps an impulse; times the inverse step it is a force, and at 100 units per metre 2 N
    // reads as 200.
    b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime());
    return {f.x * u, f.y * u};
}

float Joint2D::reactionTorque() const {
    if (!joint_) return 0;
    float u = sys().unitsPerMeter();
    return joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime()) * u * u;
}

Joint2D::WorldAnchors Joint2D::worldAnchors(Vec2 anchor, Vec2& connectedAnchor, bool autoConfigure) const {
    Vec3 own = transform()->transformPoint({anchor.x, anchor.y, 0});
    Rigidbody2D* cb = connectedBody();
    if (autoConfigure) {
        Vec3 local = cb ? cb->transform()->inverseTransformPoint(own) : own;
        // Writes through the reference into the caller's field. An anchor at world (100, 50) with
        // an unrotated, unscaled connected body at (80, 50) stores (20, 0), which maps back to
        // (100, 50) below.
        connectedAnchor = {local.x, local.y};
    }
    Vec3 connected = cb ? cb->transform()->transformPoint({connectedAnchor.x, connectedAnchor.y, 0})
                        : Vec3(connectedAnchor.x, connectedAnchor.y, 0);
    return {own, connected};
}

} // namespace engine
