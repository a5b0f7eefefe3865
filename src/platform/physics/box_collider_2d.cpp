/*
 * Describes the collider to the shape builder as a single box given by half extents, so a size of
 * (-100, 40) becomes (50, 20).
 */
#include "platform/physics/box_collider_2d.h"

#include "platform/physics/shape_builder.h"

namespace engine {

void BoxCollider2D::reflect(TypeBuilder<BoxCollider2D>& t) {
    t.base<Collider2D>();
    t.field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

void BoxCollider2D::buildShapes(physics::ShapeBuilder& builder) const {
    builder.addBox(offset(), glm::abs(size_) * 0.5f);
}

} // namespace engine
