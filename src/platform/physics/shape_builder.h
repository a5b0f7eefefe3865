#pragma once
// Turns a collider's local geometry into Box2D fixtures on its body: every point goes through
// the collider's object space → body frame mapping (scale, mirroring, rotation and offset of a
// child object included) and into metres. Internal to physics.
#include "platform/core/math.h"
#include "platform/physics/affine_2d.h"

#include <vector>

class b2Body;
class b2Fixture;

namespace engine {
class Collider2D;

namespace physics {

class ShapeBuilder {
public:
    ShapeBuilder(b2Body* body, const Affine2D& toBody, float metersPerUnit, Collider2D& collider);

    /// A convex polygon of 3..8 local points (any winding).
    void addPolygon(const Vec2* localPoints, int count, float densityFactor = 1.0f);
    void addBox(Vec2 localCenter, Vec2 localHalfSize, float densityFactor = 1.0f);
    /// `worldRadius` is already scaled (world units).
    void addCircle(Vec2 localCenter, float worldRadius, float densityFactor = 1.0f);
    /// Lengths of the mapped local x and y unit vectors (the object's world scale, unsigned).
    Vec2 absScale() const;

    std::vector<b2Fixture*>& fixtures() { return fixtures_; }

private:
    void add(const void* shape, float densityFactor);
    b2Body* body_;
    Affine2D toBody_;
    float m_;
    Collider2D& collider_;
    std::vector<b2Fixture*> fixtures_;
};

} // namespace physics
} // namespace engine
