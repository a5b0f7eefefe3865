/*
 * Connects a collider component to the physics system, which owns the Box2D fixtures that the
 * queries here read. Enabling adds the collider to that system and disabling removes it. Setters
 * store the new value first and then request a rebuild or a material refresh, which goes through
 * only while the collider is registered. Queries convert between world units and Box2D metres, and
 * without fixtures they give an empty rectangle or false.
 */
#include "platform/physics/collider_2d.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {
namespace {
physics::PhysicsSystem& sys() { return physics::PhysicsSystem::get(); }
} // namespace

void Collider2D::reflect(TypeBuilder<Collider2D>& t) {
    t.field("offset", &Collider2D::offset_);
    t.field("isTrigger", &Collider2D::isTrigger_);
    t.field("density", &Collider2D::density_);
    t.field("sharedMaterial", &Collider2D::sharedMaterial_);
}

void Collider2D::onEnable() { sys().addCollider(*this); }
void Collider2D::onDisable() { sys().removeCollider(*this); }
void Collider2D::onDestroy() { sys().forgetCollider(instanceId()); }

void Collider2D::rebuild() {
    if (registered_) sys().rebuildCollider(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    rebuild();
}

void Collider2D::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    rebuild(); // contacts change kind: let them end and begin again
}

void Collider2D::setDensity(float density) {
    // The negated comparison also catches NaN, which compares false with everything; isfinite then
    // stops positive infinity. Zero is accepted.
    if (!(density >= 0) || !std::isfinite(density)) {
        Log::error("Collider2D::setDensity: density must be a finite number >= 0; ignored");
        return;
    }
    density_ = density;
    rebuild();
}

void Collider2D::setSharedMaterial(PhysicsMaterial2D* material) {
    sharedMaterial_ = Ref<PhysicsMaterial2D>(material);
    // A material leaves the geometry alone, so a refresh is requested instead of a rebuild.
    if (registered_) sys().refreshMaterial(*this);
}

float Collider2D::friction() const { return sharedMaterial_ ? sharedMaterial_->friction : 0.4f; }
float Collider2D::bounciness() const { return sharedMaterial_ ? sharedMaterial_->bounciness : 0.0f; }

Rect Collider2D::bounds() const {
    if (fixtures_.empty()) {
        Vec3 p = transform()->position();
        return {p.x, p.y, 0, 0};
    }
    float u = sys().unitsPerMeter();
    // Fixture boxes carry Box2D's margin for moving bodies; report the shapes' own extent.
    b2AABB tight;
    tight.lowerBound.SetZero();
    tight.upperBound.SetZero();
    bool first = true;
    for (const b2Fixture* f : fixtures_) {
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
        // Box2D widens a polygon's box by m_radius on each side, while a circle's m_radius is its
        // real radius, so only polygons are trimmed.
        if (f->GetShape()->GetType() == b2Shape::e_polygon) { // without the collision skin
            b2Vec2 skin(f->GetShape()->m_radius, f->GetShape()->m_radius);
            a.lowerBound += skin;
            a.upperBound -= skin;
        }
        // The first box replaces the zeroed one; combining with it would stretch the bounds to the
        // world origin.
        if (first) tight = a;
        else tight.Combine(a);
        first = false;
    }
    return Rect::minMax({tight.lowerBound.x * u, tight.lowerBound.y * u},
                        {tight.upperBound.x * u, tight.upperBound.y * u});
}

bool Collider2D::overlapPoint(Vec2 p) const {
    // At 100 units per metre, for example, (250, 50) is tested as (2.5, 0.5).
    b2Vec2 q(p.x / sys().unitsPerMeter(), p.y / sys().unitsPerMeter());
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(q)) return true;
    return false;
}

bool Collider2D::isTouching(const Collider2D& other) const {
    if (fixtures_.empty() || other.fixtures_.empty()) return false;
    for (b2Fixture* f : fixtures_) {
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // A contact can exist as soon as the enlarged fixture boxes overlap, before the shapes
            // themselves meet.
            if (!c->IsTouching()) continue;
            b2Fixture* a = c->GetFixtureA();
            b2Fixture* b = c->GetFixtureB();
            // The list belongs to the whole body, so contacts of its other fixtures are passed
            // over.
            if (a != f && b != f) continue;
            b2Fixture* theirs = a == f ? b : a;
            if (reinterpret_cast<const Collider2D*>(theirs->GetUserData().pointer) == &other) return true;
        }
    }
    return false;
}

} // namespace engine
