#pragma once
// One collision as the receiving collider sees it. `collider` and `rigidbody` are the OTHER
// side's, `otherCollider` and `otherRigidbody` this side's. `relativeVelocity` is the other
// body's velocity minus this body's, both as they were before the solver resolved the contact
// (world units/s; a missing body counts as still). Contact normals point from the other collider
// towards this one. Exit records carry no contact points.
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    /// World position of the contact (world units).
    Vec2 point{0, 0};
    /// Unit normal from the other collider towards this one.
    Vec2 normal{0, 0};
    /// Signed gap along the normal (world units; negative while the shapes overlap).
    float separation = 0;
    Vec2 relativeVelocity{0, 0};
    Ref<Collider2D> collider;      // the other side
    Ref<Collider2D> otherCollider; // this side
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
};

class Collision2D {
public:
    Collision2D() = default;
    Collision2D(Ref<Collider2D> collider, Ref<Rigidbody2D> rigidbody, Ref<Collider2D> otherCollider,
                Ref<Rigidbody2D> otherRigidbody, Vec2 relativeVelocity, std::vector<ContactPoint2D> contacts)
        : collider_(std::move(collider)), rigidbody_(std::move(rigidbody)), otherCollider_(std::move(otherCollider)),
          otherRigidbody_(std::move(otherRigidbody)), relativeVelocity_(relativeVelocity),
          contacts_(std::move(contacts)) {}

    Collider2D* collider() const { return collider_.get(); }
    Rigidbody2D* rigidbody() const { return rigidbody_.get(); }
    Collider2D* otherCollider() const { return otherCollider_.get(); }
    Rigidbody2D* otherRigidbody() const { return otherRigidbody_.get(); }
    /// The other side's body object when it has a body, else its collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
    Vec2 relativeVelocity() const { return relativeVelocity_; }
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    /// A contact by index; a default record (logged) when out of range.
    ContactPoint2D getContact(int index) const;

private:
    Ref<Collider2D> collider_;
    Ref<Rigidbody2D> rigidbody_;
    Ref<Collider2D> otherCollider_;
    Ref<Rigidbody2D> otherRigidbody_;
    Vec2 relativeVelocity_{0, 0};
    std::vector<ContactPoint2D> contacts_;
};

} // namespace engine
