/*
 * Supplies one circle to the shape builder and asks for a rebuild when the radius changes.
 */
#include "platform/physics/circle_collider_2d.h"

#include "platform/physics/shape_builder.h"

namespace engine {

void CircleCollider2D::reflect(TypeBuilder<CircleCollider2D>& t) {
    t.base<Collider2D>();
    t.field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

void CircleCollider2D::buildShapes(physics::ShapeBuilder& builder) const {
    Vec2 s = builder.absScale();
    // The radius is scaled here: 50 under a scale of (2, 3) becomes 150.
    builder.addCircle(offset(), std::fabs(radius_) * std::max(s.x, s.y));
}

} // namespace engine
