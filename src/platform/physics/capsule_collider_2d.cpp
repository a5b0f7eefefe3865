#include "platform/physics/capsule_collider_2d.h"

#include "platform/physics/shape_builder.h"

namespace engine {

void CapsuleCollider2D::reflect(TypeBuilder<CapsuleCollider2D>& t) {
    t.base<Collider2D>();
    t.field("size", &CapsuleCollider2D::size_);
    t.field("direction", &CapsuleCollider2D::direction_);
}

void CapsuleCollider2D::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    rebuild();
}

void CapsuleCollider2D::buildShapes(physics::ShapeBuilder& builder) const {
    Vec2 s = builder.absScale();
    if (s.x == 0 || s.y == 0) return;
    // Work in world-sized lengths along the capsule's own axes, then back into local units.
    Vec2 size = glm::abs(size_) * s;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? size.x : size.y;
    float along = vertical ? size.y : size.x;
    float radius = 0.5f * across;
    float half = std::max(0.0f, 0.5f * along - radius); // centre of each end circle from the middle
    Vec2 c = offset();
    if (half <= 1e-4f * radius) {
        builder.addCircle(c, std::max(radius, 0.5f * along));
        return;
    }
    Vec2 axis = vertical ? Vec2(0, half / s.y) : Vec2(half / s.x, 0);
    Vec2 boxHalf = vertical ? Vec2(radius / s.x, half / s.y) : Vec2(half / s.x, radius / s.y);
    builder.addBox(c, boxHalf);
    // Each circle lies half inside the box: at half density the three shapes weigh what the
    // capsule does and keep its centre of mass.
    builder.addCircle(c + axis, radius, 0.5f);
    builder.addCircle(c - axis, radius, 0.5f);
}

} // namespace engine
