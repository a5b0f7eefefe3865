/*
 * Pushes its object out of the colliders it overlaps: update() asks contactDistance() for the
 * summed penetration and translates by it. contactDistance() itself moves nothing, so all pairs in
 * one call are measured from the same pose.
 */
#include "combat/field/distance_test.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/debug_draw.h"

#include <vector>

void DistanceTest::start() {
    contactCollider = engine::Ref<engine::Collider2D>(getComponent<engine::Collider2D>());
    // Replaces a mask set earlier, so an authored value does not last past start().
    mask = engine::Physics2D::getLayerCollisionMask(gameObject()->layer());
}

engine::Vec2 DistanceTest::contactDistance() {
    engine::Vec2 sum(0, 0);
    std::string names;
    if (contactCollider) {
        std::vector<engine::Collider2D*> found;
        engine::Physics2D::overlapCollider(*contactCollider, engine::ContactFilter2D{mask, false}, found);
        // The cut comes after the query, so which colliders are dropped depends on the order in
        // which it returned them.
        if (found.size() > static_cast<size_t>(kMaxContacts)) found.resize(kMaxContacts);
        for (engine::Collider2D* other : found) {
            if (!other) continue;
            engine::ColliderDistance2D d = engine::Physics2D::distance(*contactCollider, *other);
            // Zero or more means touching or apart; only a negative distance is a penetration to
            // undo.
            if (!d.isValid || d.distance >= 0.0f) continue;
            // Leads from this collider's point to the other's: pointA (0, -0.5) and pointB (0, 0)
            // add (0, 0.5).
            sum += d.pointB - d.pointA;
            engine::Debug::drawLine(engine::Vec3(d.pointA, 0), engine::Vec3(d.pointB, 0), engine::Color(0, 1, 0, 1), 0.1f);
            names += "_" + other->gameObject()->name();
        }
    }
    engine::Log::info(names);
    return sum;
}

void DistanceTest::update() {
    const engine::Vec2 correction = contactDistance();
    if (correction != engine::Vec2(0, 0)) transform()->translate(engine::Vec3(correction, 0.0f));
}

void DistanceTest::reflect(engine::TypeBuilder<DistanceTest>& t) {
    t.field("mask", &DistanceTest::mask);
    t.field("contactCollider", &DistanceTest::contactCollider);
}
