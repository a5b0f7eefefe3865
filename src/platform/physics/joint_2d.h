#pragma once
// Base of the 2D joints. A joint links the Rigidbody2D on its own object to `connectedBody`
// (or to a fixed point of the world when none). It exists while the component is enabled on an
// active object and both bodies exist; it is created from the pose of that moment, and every
// re-enable creates it again from the then current pose.
//
// Breaking: after each step the reaction force (kg·units/s²) and torque (kg·units²/s²) are
// compared with breakForce and breakTorque; above either, the joint is removed from the world,
// onJointBreak2D(joint) reaches every component of its object, and the component is destroyed.
// math::Infinity (3.4028235e38) never breaks.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class b2Body;
class b2Joint;

namespace engine {

class Rigidbody2D;

namespace physics {
class PhysicsSystem;
}

class Joint2D : public Component {
public:
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    /// The body on this joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether the two linked bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque) { breakTorque_ = torque; }

    /// The force and torque the joint applied during the last step (0 when not in the world).
    Vec2 reactionForce() const;
    float reactionTorque() const;
    bool inWorld() const { return joint_ != nullptr; }

    static void reflect(TypeBuilder<Joint2D>& t);

    void onEnable() override;
    void onDisable() override;

protected:
    Joint2D() = default;
    /// Makes the Box2D joint between the two bodies (the connected one may be the world's
    /// ground body); null when the settings cannot make one.
    virtual b2Joint* createJoint(b2Body* own, b2Body* connected) = 0;
    /// Re-creates the joint after a change of a setting Box2D fixes at creation.
    void recreate();
    /// The two anchor points in world units: `anchor` on this body, `connectedAnchor` on the
    /// connected one (or in world space without one). With `autoConfigure` the connected anchor
    /// is first set to wherever this body's anchor lies now, so enabling never moves a body.
    struct WorldAnchors {
        Vec3 own;
        Vec3 connected;
    };
    WorldAnchors worldAnchors(Vec2 anchor, Vec2& connectedAnchor, bool autoConfigure) const;
    b2Joint* joint() const { return joint_; }

private:
    friend class physics::PhysicsSystem;
    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = math::Infinity;
    float breakTorque_ = math::Infinity;

    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool broken_ = false;
    Vec2 lastReactionForce_{0, 0};
    float lastReactionTorque_ = 0;
};

} // namespace engine
