#pragma once
// A capsule collider: a box with a half-disc at each end, fitted in `size`, along `direction`.
// It is one collider of up to three shapes (a box and two circles); the circles carry half the
// density so that the mass is that of the true capsule.
#include "platform/physics/collider_2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
public:
    /// Full width and height in local units (scaled by the object's world scale); the capsule's
    /// radius is half the smaller side across its direction.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D direction);

    static void reflect(TypeBuilder<CapsuleCollider2D>& t);

protected:
    void buildShapes(physics::ShapeBuilder& builder) const override;

private:
    Vec2 size_{50.0f, 100.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
