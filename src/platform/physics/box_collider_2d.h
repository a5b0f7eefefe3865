#pragma once
// A rectangle collider centred on its offset.
#include "platform/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    /// Width and height in the object's local units (scaled by its world scale).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    static void reflect(TypeBuilder<BoxCollider2D>& t);

protected:
    void buildShapes(physics::ShapeBuilder& builder) const override;

private:
    Vec2 size_{100, 100};
};

} // namespace engine
