#pragma once
// A 2D physics body. Colliders on this object and below it (down to the next body) are its
// shapes. The body exists in the physics world while the component is enabled on an active
// object; before that, settings are kept and applied when it appears.
//
// Units: positions in world units, velocities in world units/s, angles in degrees, angular
// velocities in degrees/s, forces in kg·units/s², torques in kg·units²/s², masses in kg as
// computed from the colliders' densities (density is per square metre, unitsPerMeter units).
//
// Transform sync: static, kinematic, all-frozen and non-simulated bodies take their pose from
// their transform before every step; a dynamic body writes its pose back after the step, and a
// transform moved by anyone else since that write teleports the body (velocity kept).
// The body angle is the visual angle of the object's x axis, so under a mirrored parent it
// turns the opposite way from the object's local z rotation.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/physics/affine_2d.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

namespace physics {
class PhysicsSystem;
}

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
/// Bit flags. FreezeAll (7) holds the body where its transform puts it: it is moved like a
/// kinematic body with zero velocity until released; FreezeRotation alone keeps its angle.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7
};

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    /// Off: the body takes part in nothing (no contacts, not found by queries) and follows its
    /// transform.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// kg; from the colliders' densities unless set to a positive value (0 goes back to density).
    float mass() const;
    void setMass(float kg);
    bool useAutoMass() const { return !(mass_ > 0); }
    /// Inertia about the centre of mass, kg·units².
    float inertia() const;
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return (static_cast<int>(constraints_) & 4) != 0; }
    void setFreezeRotation(bool freeze);
    /// Continuous collision (projectiles): the engine sweeps the body through every step against
    /// triggers and moving bodies (Box2D itself sweeps it against static and kinematic ones); a
    /// body held by joints gets Box2D's bullet mode against moving bodies near its path instead.
    bool isBullet() const { return isBullet_; }
    void setBullet(bool bullet);

    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    /// `force` in the body's own axes.
    void addRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Counter-clockwise; Force mode is continuous over the step, Impulse changes the spin at once.
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// The body's pose (world units, degrees); the transform's when the body does not exist.
    Vec2 position() const;
    float rotation() const;
    /// Teleports the body and its transform.
    void setPosition(Vec2 position);
    void setRotation(float degrees);
    /// For kinematic bodies: reach this pose during the next step (moving what it pushes).
    void movePosition(Vec2 position);
    void moveRotation(float degrees);

    void sleep();
    void wakeUp();
    bool isAwake() const;
    bool isSleeping() const { return !isAwake(); }

    Vec2 worldCenterOfMass() const;
    /// A world point in the body's own rigid frame (world units), and back.
    Vec2 getPoint(Vec2 worldPoint) const;
    Vec2 getRelativePoint(Vec2 localPoint) const;
    /// A direction in the body's own axes → world, and back.
    Vec2 getRelativeVector(Vec2 localVector) const;
    Vec2 getVector(Vec2 worldVector) const;
    Vec2 getPointVelocity(Vec2 worldPoint) const;

    /// True while the body exists in the physics world.
    bool inWorld() const { return body_ != nullptr; }

    static void reflect(TypeBuilder<Rigidbody2D>& t);

    void onEnable() override;
    void onDisable() override;

private:
    friend class physics::PhysicsSystem;
    void applySettings();

    // Authored settings.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1.0f;
    float mass_ = 0.0f; // kg; 0 = from density
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool isBullet_ = false;

    // Runtime state, owned by the physics system.
    b2Body* body_ = nullptr;
    Vec2 pendingVelocity_{0, 0};
    float pendingAngularVelocity_ = 0; // rad/s
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{0, 0};
    bool hasMoveRotation_ = false;
    float moveRotation_ = 0; // rad
    // The pose last taken from or written to the transform (world units, radians).
    Vec2 syncedPosition_{0, 0};
    float syncedAngle_ = 0;
    Vec2 syncedScale_{1, 1};
    // The transforms' change clock when the pose was last taken or written: a chain with no
    // stamp above it was moved by nobody but the physics, and need not be read again.
    std::uint64_t poseStamp_ = 0;
    bool chainMoved_ = true;    // moved by someone else since the last sync (set by each sync)
    bool asleepAtSync_ = false; // asleep before the step: Box2D did not move it
    GameObject* sortedParent_ = nullptr;
    int depth_ = 0;
    // The nearest body above this one and the objects in between (from the parent up), as at
    // the last sort: a chain's world matrix is then built on the one above, once per step.
    Rigidbody2D* parentBody_ = nullptr;
    std::vector<GameObject*> bodyPath_;
    // The transform's world matrix (and the sign of its x scales) of this step's sync, and the
    // part of it that the shapes absorb (rigid pose⁻¹ · world), made when a child collider asks.
    physics::Affine2D stepWorld_;
    float stepWorldSign_ = 1;
    Rect stepRect_{}; // the transform's rectangle when it is an element
    bool stepIsRect_ = false;
    std::uint32_t stepWorldStamp_ = 0;
    physics::Affine2D stepShapeFrame_;
    std::uint32_t stepShapeStamp_ = 0;
    bool written_ = false;
    // The transform's world matrix (and x-scale sign) just after this body's pose was written
    // back, valid while writtenStamp_ matches the system's write count: the bodies below build
    // on it instead of walking the chain again.
    physics::Affine2D writtenWorld_;
    float writtenSign_ = 1;
    std::uint32_t writtenStamp_ = 0;
    // The body's pose just before the current step, for the sweeps; valid while
    // stepStartStamp_ matches the system's step count.
    Vec2 stepStartCenter_{0, 0}; // metres, world centre of mass
    float stepStartAngle_ = 0;   // rad
    std::uint32_t stepStartStamp_ = 0;
};

} // namespace engine
