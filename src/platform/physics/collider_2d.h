#pragma once
// Base of the 2D colliders. A collider gives its shapes to the nearest enabled Rigidbody2D on
// its object or above it; without one it is static on its own. Its geometry is in its object's
// local space: the object's world scale (negative x included) resizes and mirrors the shapes,
// and they are rebuilt when the size, the offset or that scale changes (checked every step).
// The shapes exist while the component is enabled on an active object.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/physics/affine_2d.h"
#include "platform/physics/physics_material_2d.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2D;

namespace physics {
class PhysicsSystem;
class ShapeBuilder;
} // namespace physics

class Collider2D : public Component {
public:
    /// Centre of the shape in the object's local space (world units before scaling).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    /// A trigger reports overlaps (onTrigger...) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// kg per square metre.
    float density() const { return density_; }
    void setDensity(float density);
    PhysicsMaterial2D* sharedMaterial() const { return sharedMaterial_.get(); }
    void setSharedMaterial(PhysicsMaterial2D* material);
    float friction() const;
    float bounciness() const;

    /// The body these shapes belong to; null for a static collider without a body.
    Rigidbody2D* attachedRigidbody() const { return attached_.get(); }
    /// World-space bounds of the shapes (empty at the object's position when not in the world).
    Rect bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;
    /// Currently in contact (or overlapping, for triggers) with `other`.
    bool isTouching(const Collider2D& other) const;
    bool inWorld() const { return !fixtures_.empty(); }

    static void reflect(TypeBuilder<Collider2D>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider2D() = default;
    /// Describes the shapes in the object's local space; the builder maps them into the body.
    virtual void buildShapes(physics::ShapeBuilder& builder) const = 0;
    /// Call after a change of the geometry.
    void rebuild();

private:
    friend class physics::PhysicsSystem;
    friend class Physics2D;

    Vec2 offset_{0, 0};
    bool isTrigger_ = false;
    float density_ = 1.0f;
    Ref<PhysicsMaterial2D> sharedMaterial_;

    // Runtime state, owned by the physics system.
    Ref<Rigidbody2D> attached_;
    Rigidbody2D* attachedRaw_ = nullptr;
    b2Body* ownBody_ = nullptr; // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    physics::Affine2D builtRelative_; // object space → body frame, at the last build
    std::vector<GameObject*> path_;   // this object up to (not including) the body's object
    Vec2 ownPosition_{0, 0};          // pose of ownBody_ (world units, radians)
    float ownAngle_ = 0;
    int builtLayer_ = 0;
    std::uint64_t checkedStamp_ = 0; // the transforms' change clock when its placement was last checked
    bool registered_ = false;
    bool needsAttach_ = false;
    bool builtTrigger_ = false; // counted among the world's triggers
    unsigned stepHooks_ = 0;    // contact hooks on its object and its body's, as of this step's sync
};

} // namespace engine
