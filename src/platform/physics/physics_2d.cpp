/*
 * Answers ray, point, circle and distance queries against the Box2D world and passes physics
 * settings on to PhysicsSystem. Box2D works on fixtures in metres while callers see colliders in
 * world units, so the queries convert between the two and list a collider once even when several
 * of its fixtures match. Overlap queries first gather candidates by bounding box, then filter them
 * by layer and trigger, then test the exact shape. Both ray casts share cast(), which itself
 * starts with a point query at the origin.
 */
#include "platform/physics/physics_2d.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

#include <box2d/b2_distance.h>

#include <algorithm>

namespace engine {
namespace {
physics::PhysicsSystem& sys() { return physics::PhysicsSystem::get(); }

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Shared filter of the ray and overlap queries. A fixture without a collider never matches. The
// mask is shifted as unsigned and the layer cut to 0..31, so the shift stays in range: mask 5 lets
// layers 0 and 2 through.
bool passes(b2Fixture* f, int layerMask, bool hitTriggers) {
    Collider2D* c = colliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return ((static_cast<unsigned>(layerMask) >> (c->gameObject()->layer() & 31)) & 1u) != 0;
}

struct RayCollector : b2RayCastCallback {
    int mask;
    bool triggers;
    bool firstOnly;
    std::vector<std::pair<b2Fixture*, b2RayCastOutput>> hits;
    // The return value steers Box2D: -1 skips this fixture and leaves the ray as it is, 1 keeps
    // the full length so that later hits are gathered too, and the fraction cuts the ray here.
    // With firstOnly, later reports can therefore not lie farther away, but hits may still hold
    // several entries.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!passes(f, mask, triggers)) return -1.0f;
        b2RayCastOutput o;
        o.normal = normal;
        o.fraction = fraction;
        (void)point;
        hits.push_back({f, o});
        return firstOnly ? fraction : 1.0f;
    }
};

struct AabbCollector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        // Matches bounding boxes only, and Box2D's stored ones are enlarged, so callers must still
        // test the shape.
        found.push_back(f);
        return true;
    }
};

void pushUnique(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

std::vector<RaycastHit2D> cast(Vec2 origin, Vec2 direction, float distance, int layerMask, bool firstOnly) {
    std::vector<RaycastHit2D> out;
    float len = glm::length(direction);
    // Written as negations so that a NaN length or distance is refused too.
    if (!(len > 0) || !(distance >= 0)) return out;
    Vec2 dir = direction / len;
    // The default distance is infinite, and infinity times a zero direction component would put
    // NaN into the end point.
    distance = std::min(distance, 1e7f);
    float m = sys().metersPerUnit();
    bool triggers = sys().queriesHitTriggers();
    // A ray that starts inside a collider hits it at once, as from its surface.
    std::vector<RaycastHit2D> inside;
    // Box2D's ray reports no shape that it starts inside, so these come from a point query. Their
    // fraction and distance stay 0, and with firstOnly the first one found wins without a ray.
    for (Collider2D* c : Physics2D::overlapPointAll(origin, layerMask)) {
        RaycastHit2D h;
        h.collider = Ref<Collider2D>(c);
        h.point = origin;
        h.normal = -dir;
        inside.push_back(h);
        if (firstOnly) return inside;
    }
    if (distance > 0) {
        RayCollector rc;
        rc.mask = layerMask;
        rc.triggers = triggers;
        rc.firstOnly = firstOnly;
        b2Vec2 p1(origin.x * m, origin.y * m);
        Vec2 end = origin + dir * distance;
        b2Vec2 p2(end.x * m, end.y * m);
        sys().world().RayCast(&rc, p1, p2);
        // Box2D reports fixtures in no set order; sorting first means the entry kept per collider
        // below is its nearest.
        std::sort(rc.hits.begin(), rc.hits.end(),
                  [](const auto& a, const auto& b) { return a.second.fraction < b.second.fraction; });
        for (const auto& [f, o] : rc.hits) {
            Collider2D* c = colliderOf(f);
            bool seen = false;
            for (const RaycastHit2D& h : out) seen = seen || h.collider.get() == c;
            for (const RaycastHit2D& h : inside) seen = seen || h.collider.get() == c;
            if (seen) continue;
            RaycastHit2D h;
            h.collider = Ref<Collider2D>(c);
            h.fraction = o.fraction;
            // The fraction is of the clamped distance: 0.25 of 400 units is a hit at 100.
            h.distance = o.fraction * distance;
            h.point = origin + dir * h.distance;
            h.normal = {o.normal.x, o.normal.y};
            out.push_back(h);
            if (firstOnly) break;
        }
    }
    // Hits at the origin have distance 0, so putting them in front keeps the nearest-first order.
    inside.insert(inside.end(), out.begin(), out.end());
    return inside;
}

/// The radius that belongs to the shape itself: a circle's, none for a polygon.
float skinless(const b2Shape* s) { return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f; }

// The query circle already has its centre in world metres, so it is tested with no further
// transform.
b2Transform identityXf() {
    b2Transform t;
    t.SetIdentity();
    return t;
}

/// Overlap manifold of two shapes (only circles and polygons exist here).
bool collide(b2Manifold& m, const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    using T = b2Shape::Type;
    // Box2D has no circle-then-polygon routine, so that order returns false and the caller must
    // retry with the shapes swapped.
    if (a->GetType() == T::e_circle && b->GetType() == T::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
    else if (a->GetType() == T::e_polygon && b->GetType() == T::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2CircleShape*>(b),
                                  xb);
    else if (a->GetType() == T::e_polygon && b->GetType() == T::e_polygon)
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2PolygonShape*>(b), xb);
    else return false;
    return m.pointCount > 0;
}

} // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

Vec2 Physics2D::gravity() { return sys().gravity(); }
void Physics2D::setGravity(Vec2 g) { sys().setGravity(g); }
float Physics2D::unitsPerMeter() { return sys().unitsPerMeter(); }
bool Physics2D::queriesHitTriggers() { return sys().queriesHitTriggers(); }
void Physics2D::setQueriesHitTriggers(bool hit) { sys().setQueriesHitTriggers(hit); }

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto hits = cast(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return cast(origin, direction, distance, layerMask, false);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    // A radius of 0 is allowed; a negative or NaN one gives an empty list.
    if (!(radius >= 0)) return out;
    float m = sys().metersPerUnit();
    b2CircleShape circle;
    circle.m_p.Set(point.x * m, point.y * m);
    circle.m_radius = radius * m;
    b2AABB box;
    circle.ComputeAABB(&box, identityXf(), 0);
    AabbCollector q;
    sys().world().QueryAABB(&q, box);
    bool triggers = sys().queriesHitTriggers();
    for (b2Fixture* f : q.found) {
        if (!passes(f, layerMask, triggers)) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identityXf(), f->GetBody()->GetTransform()))
            pushUnique(out, colliderOf(f));
    }
    return out;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    float m = sys().metersPerUnit();
    b2Vec2 p(point.x * m, point.y * m);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    AabbCollector q;
    sys().world().QueryAABB(&q, box);
    bool triggers = sys().queriesHitTriggers();
    for (b2Fixture* f : q.found)
        if (passes(f, layerMask, triggers) && f->TestPoint(p)) pushUnique(out, colliderOf(f));
    return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, int layerMask) {
    auto all = overlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

// Tests each fixture of the collider against the world, so a collider without fixtures finds
// nothing. Triggers follow the filter here, not the global queriesHitTriggers setting.
int Physics2D::overlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
    results.clear();
    for (b2Fixture* mine : collider.fixtures_) {
        AabbCollector q;
        b2AABB box;
        mine->GetShape()->ComputeAABB(&box, mine->GetBody()->GetTransform(), 0);
        sys().world().QueryAABB(&q, box);
        for (b2Fixture* f : q.found) {
            Collider2D* c = colliderOf(f);
            if (!c || c == &collider || !passes(f, filter.layerMask, filter.useTriggers)) continue;
            if (b2TestOverlap(mine->GetShape(), 0, f->GetShape(), 0, mine->GetBody()->GetTransform(),
                              f->GetBody()->GetTransform()))
                pushUnique(results, c);
        }
    }
    return static_cast<int>(results.size());
}

// Compares every fixture pair and keeps the smallest signed distance, so a deep overlap beats a
// shallow one and any gap. If either collider has no fixtures, the result keeps isValid false.
ColliderDistance2D Physics2D::distance(const Collider2D& a, const Collider2D& b) {
    ColliderDistance2D best;
    if (a.fixtures_.empty() || b.fixtures_.empty()) return best;
    float u = sys().unitsPerMeter();
    for (b2Fixture* fa : a.fixtures_) {
        for (b2Fixture* fb : b.fixtures_) {
            const b2Transform& xa = fa->GetBody()->GetTransform();
            const b2Transform& xb = fb->GetBody()->GetTransform();
            b2DistanceInput in;
            in.proxyA.Set(fa->GetShape(), 0);
            in.proxyB.Set(fb->GetShape(), 0);
            // Polygons carry a thin collision skin; distances are between the drawn shapes.
            in.proxyA.m_radius = skinless(fa->GetShape());
            in.proxyB.m_radius = skinless(fb->GetShape());
            in.transformA = xa;
            in.transformB = xb;
            in.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as input, so the count must be set; 0 makes it start
            // afresh.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            ColliderDistance2D d;
            d.isValid = true;
            // The threshold also keeps the division for the normal away from zero.
            if (out.distance > 10.0f * b2_epsilon) {
                d.distance = out.distance * u;
                d.pointA = {out.pointA.x * u, out.pointA.y * u};
                d.pointB = {out.pointB.x * u, out.pointB.y * u};
                d.normal = (d.pointA - d.pointB) / d.distance;
            } else {
                // Overlapping: the manifold gives the depth and the surface points.
                b2Manifold man;
                bool swapped = false;
                if (!collide(man, fa->GetShape(), xa, fb->GetShape(), xb)) {
                    if (!collide(man, fb->GetShape(), xb, fa->GetShape(), xa)) {
                        // Neither order gave a manifold, so the pair counts as touching, with
                        // distance 0 and a zero normal.
                        d.distance = 0;
                        d.pointA = d.pointB = {out.pointA.x * u, out.pointA.y * u};
                        if (!best.isValid || d.distance < best.distance) best = d;
                        continue;
                    }
                    swapped = true;
                }
                b2WorldManifold wm;
                if (swapped) wm.Initialize(&man, xb, skinless(fb->GetShape()), xa, skinless(fa->GetShape()));
                else wm.Initialize(&man, xa, skinless(fa->GetShape()), xb, skinless(fb->GetShape()));
                int k = 0;
                // Of up to two contact points, the one with the lowest separation is the deepest.
                for (int i = 1; i < man.pointCount; ++i)
                    if (wm.separations[i] < wm.separations[k]) k = i;
                float s = wm.separations[k];
                Vec2 n{wm.normal.x, wm.normal.y}; // from the first shape towards the second
                if (swapped) n = -n;
                Vec2 mid{wm.points[k].x, wm.points[k].y};
                // The manifold point is midway between the two surfaces. With s = -0.2 m and n =
                // (1, 0), pa lies 0.1 m further along x and pb 0.1 m back, so pa - pb = (0.2, 0),
                // which is -n times s; at 100 units per metre the distance is -20.
                Vec2 pa = mid - 0.5f * s * n; // A's surface point lies inside B
                Vec2 pb = mid + 0.5f * s * n;
                d.distance = s * u;
                d.pointA = pa * u;
                d.pointB = pb * u;
                d.normal = -n;
            }
            if (!best.isValid || d.distance < best.distance) best = d;
        }
    }
    return best;
}

void Physics2D::ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    sys().setIgnore(a, b, ignore);
}
bool Physics2D::getIgnoreCollision(const Collider2D& a, const Collider2D& b) { return sys().isIgnored(a, b); }

void Physics2D::ignoreLayerCollision(int l1, int l2, bool ignore) {
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) {
        Log::error("Physics2D::ignoreLayerCollision: layers must be 0..31");
        return;
    }
    std::uint32_t m = sys().layerMask(l1);
    // Ignoring clears one bit and allowing sets it: with l2 = 3, ignoring turns 0xFFFFFFFF into
    // 0xFFFFFFF7. The range check above keeps the shift below 32.
    m = ignore ? (m & ~(1u << l2)) : (m | (1u << l2));
    sys().setLayerMask(l1, m);
}

bool Physics2D::getIgnoreLayerCollision(int l1, int l2) { return !sys().layersCollide(l1, l2); }

int Physics2D::getLayerCollisionMask(int layer) {
    // A layer out of range reads as 0, colliding with nothing, without a log entry; a full mask
    // comes back as -1.
    if (layer < 0 || layer > 31) return 0;
    return static_cast<int>(sys().layerMask(layer));
}

void Physics2D::setLayerCollisionMask(int layer, int mask) {
    if (layer < 0 || layer > 31) {
        Log::error("Physics2D::setLayerCollisionMask: layer must be 0..31");
        return;
    }
    // A mask of -1 becomes all 32 bits, so every layer.
    sys().setLayerMask(layer, static_cast<std::uint32_t>(mask));
}

} // namespace engine
