#pragma once
// A circle collider centred on its offset. A non-uniform scale uses the larger axis.
#include "platform/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    /// Local units (scaled by the larger of the object's world x and y scale).
    float radius() const { return radius_; }
    void setRadius(float radius);

    static void reflect(TypeBuilder<CircleCollider2D>& t);

protected:
    void buildShapes(physics::ShapeBuilder& builder) const override;

private:
    float radius_ = 50.0f;
};

} // namespace engine
