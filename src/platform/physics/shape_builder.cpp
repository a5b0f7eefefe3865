/*
 * Maps a collider's outline through the object-to-body transform, scales it to metres and creates
 * fixtures on the Box2D body. Boxes take the polygon path, while circles map only their centre and
 * use a radius that is already in world units. Both end in one private step that copies the
 * collider's material values and records the fixture. An outline too small for Box2D is logged and
 * skipped, so the fixture list can stay empty.
 */
#include "platform/physics/shape_builder.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"

#include <box2d/box2d.h>

namespace engine::physics {

ShapeBuilder::ShapeBuilder(b2Body* body, const Affine2D& toBody, float metersPerUnit, Collider2D& collider)
    : body_(body), toBody_(toBody), m_(metersPerUnit), collider_(collider) {}

Vec2 ShapeBuilder::absScale() const {
    return {std::sqrt(toBody_.a * toBody_.a + toBody_.b * toBody_.b),
            std::sqrt(toBody_.c * toBody_.c + toBody_.d * toBody_.d)};
}

// CreateFixture clones the shape, so callers can pass a local. The user data holds the collider's
// bare address and is valid only while the collider stays there.
void ShapeBuilder::add(const void* shape, float densityFactor) {
    b2FixtureDef def;
    def.shape = static_cast<const b2Shape*>(shape);
    def.density = std::max(0.0f, collider_.density() * densityFactor);
    def.friction = collider_.friction();
    def.restitution = collider_.bounciness();
    def.isSensor = collider_.isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    fixtures_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::addPolygon(const Vec2* localPoints, int count, float densityFactor) {
    if (count < 3 || count > b2_maxPolygonVertices) return;
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) {
        Vec2 p = toBody_.apply(localPoints[i]) * m_;
        pts[i].Set(p.x, p.y);
    }
    // Box2D welds points closer than half a linear slop and cannot build a hull from fewer
    // than three; such a sliver (zero size or scale) gets no shape.
    float area2 = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& p = pts[i];
        const b2Vec2& q = pts[(i + 1) % count];
        area2 += p.x * q.y - q.x * p.y;
    }
    float minEdge = 1e30f;
    for (int i = 0; i < count; ++i) minEdge = std::min(minEdge, b2Distance(pts[i], pts[(i + 1) % count]));
    // Twice the signed area is compared without its sign, so a mirrored outline passes; near zero
    // means the points lie on a line. With 0.01 metres per unit and a slop of 0.005 m, the
    // shortest edge allowed is 0.01 m, or 1 unit.
    if (std::fabs(area2) < 1e-8f || minEdge < 2.0f * b2_linearSlop) {
        Log::warning("Collider on '" + collider_.gameObject()->name() +
                     "' is too small for the physics world (edge under " + std::to_string(2.0f * b2_linearSlop / m_) +
                     " units); it has no shape");
        return;
    }
    b2PolygonShape poly;
    poly.Set(pts, count);
    add(&poly, densityFactor);
}

void ShapeBuilder::addBox(Vec2 c, Vec2 h, float densityFactor) {
    Vec2 pts[4] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    addPolygon(pts, 4, densityFactor);
}

void ShapeBuilder::addCircle(Vec2 localCenter, float worldRadius, float densityFactor) {
    float r = worldRadius * m_;
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(r > 0.5f * b2_linearSlop)) {
        Log::warning("Circle collider on '" + collider_.gameObject()->name() +
                     "' has no usable radius; it has no shape");
        return;
    }
    b2CircleShape circle;
    Vec2 p = toBody_.apply(localCenter) * m_;
    circle.m_p.Set(p.x, p.y);
    circle.m_radius = r;
    add(&circle, densityFactor);
}

} // namespace engine::physics
