// The collider half of the physics system: each collider's shapes built on the Box2D body of
// its nearest rigidbody (or a static body of its own), rebuilt when it moves to another one, and
// the filter that decides which pairs of them may touch (layers, then pairs told to ignore).
#include "platform/physics/physics_system.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_builder.h"

#include <algorithm>
#include <cstdint>

namespace engine::physics {
namespace {

// Builds and removes the Box2D fixtures of colliders and decides which pairs may touch. Attaching
// walks up the parents to the nearest rigidbody, or makes a static body when there is none, and
// stores on the collider what it was built from: path, relative pose, layer and trigger state.
// Detaching undoes this in an order that lets the exit callbacks still see the old attachment, and
// a rebuild is one after the other. The filter reads the stored layer, the layer masks and the
// ignored pairs, so a change to masks or pairs is followed by a refilter of the fixtures
// concerned.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

} // namespace

Rigidbody2D* PhysicsSystem::nearestBody(const Collider2D& c) const {
    for (GameObject* go = c.gameObject(); go; go = go->parent())
        if (Rigidbody2D* rb = bodyOn(go)) return rb;
    return nullptr;
}

// Maps the collider's local space into the body's frame, which has position and rotation but no
// scale, so scale has to end up in the shapes. With the body at x = 10, unrotated, and a child at
// x = 13 with scale 2, the result scales by 2 and shifts by 3.
Affine2D PhysicsSystem::relativeToBody(const Collider2D& c, const Rigidbody2D* rb) {
    GameObject* bodyObject = rb ? rb->gameObject() : c.gameObject();
    float signX;
    Affine2D bodyWorld = worldAffine(*bodyObject->transform(), &signX);
    Frame2D f = decompose(bodyWorld, signX);
    if (bodyObject == c.gameObject()) return {f.scale.x, 0, 0, f.scale.y, 0, 0};
    return Affine2D::rigid(f.position, f.angle).inverse() * worldAffine(*c.gameObject()->transform());
}

void PhysicsSystem::attach(Collider2D& c) {
    c.needsAttach_ = false;
    // Existing fixtures or an own body mean the collider is already built, and building again
    // would double its shapes.
    if (!c.registered_ || !c.fixtures_.empty() || c.ownBody_) return;
    c.checkedStamp_ = 0;
    b2World& w = world();
    Rigidbody2D* rb = nearestBody(c);
    c.path_.clear();
    GameObject* stop = rb ? rb->gameObject() : nullptr;
    // The body's own object is left out, so the path is empty when both sit on one object, and
    // runs up to the root when there is no body. attachmentStillValid walks the same chain later.
    for (GameObject* go = c.gameObject(); go && go != stop; go = go->parent()) c.path_.push_back(go);
    b2Body* body;
    if (rb) {
        body = rb->body_;
    } else {
        Frame2D f = frameOf(*c.transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(f.position.x * metersPerUnit(), f.position.y * metersPerUnit());
        def.angle = f.angle;
        body = c.ownBody_ = w.CreateBody(&def);
        c.ownPosition_ = f.position;
        c.ownAngle_ = f.angle;
    }
    c.attached_ = Ref<Rigidbody2D>(rb);
    c.attachedRaw_ = rb;
    c.builtRelative_ = relativeToBody(c, rb);
    c.builtLayer_ = c.gameObject()->layer();
    ShapeBuilder builder(body, c.builtRelative_, metersPerUnit(), c);
    c.buildShapes(builder);
    c.fixtures_ = std::move(builder.fixtures());
    // Remembers the state at build time, so that detach takes the collider out of triggers_ even
    // if isTrigger() has changed since. Without fixtures it is not listed at all.
    c.builtTrigger_ = c.isTrigger() && !c.fixtures_.empty();
    if (c.builtTrigger_) triggers_.push_back(&c);
    if (rb) refreshMass(*rb);
}

void PhysicsSystem::detach(Collider2D& c) {
    b2Body* body = c.ownBody_ ? c.ownBody_ : (c.attachedRaw_ ? c.attachedRaw_->body_ : nullptr);
    std::vector<b2Fixture*> fixtures;
    // Emptied before anything is destroyed, because Box2D calls EndContact from inside DestroyBody
    // and DestroyFixture, and the collider should not list dying fixtures by then.
    fixtures.swap(c.fixtures_);
    if (body && world_) {
        if (c.ownBody_) {
            world_->DestroyBody(c.ownBody_); // fixtures go with it
        } else {
            for (b2Fixture* f : fixtures) body->DestroyFixture(f);
        }
    }
    c.ownBody_ = nullptr;
    if (c.builtTrigger_) std::erase(triggers_, &c);
    c.builtTrigger_ = false;
    forgetTouches(c); // its exits were recorded as the fixtures went
    // attachedRaw_ has to last until here: the exits recorded during the destruction read it to
    // name the body.
    Rigidbody2D* rb = c.attachedRaw_;
    c.attached_.reset();
    c.attachedRaw_ = nullptr;
    if (rb) refreshMass(*rb);
}

void PhysicsSystem::addCollider(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    colliders_.push_back(&c);
    attach(c);
}

void PhysicsSystem::removeCollider(Collider2D& c) {
    if (!c.registered_) return;
    detach(c);
    c.registered_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    // Both lists hold raw pointers, so a collider that leaves must be taken out of each of them.
    pendingAttach_.erase(std::remove(pendingAttach_.begin(), pendingAttach_.end(), &c), pendingAttach_.end());
}

void PhysicsSystem::rebuildCollider(Collider2D& c) {
    if (!c.registered_) return;
    detach(c);
    // The nearest body is looked up afresh, so a rebuild also moves the collider to another body.
    attach(c);
}

void PhysicsSystem::refreshMaterial(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) {
        f->SetFriction(c.friction());
        f->SetRestitution(c.bounciness());
    }
    // One collider's fixtures all sit on one body, so the first of them is enough to reach the
    // contacts.
    if (c.fixtures_.empty()) return;
    // Touching contacts keep the mix they were made with unless told.
    for (b2ContactEdge* e = c.fixtures_.front()->GetBody()->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

bool PhysicsSystem::attachmentStillValid(const Collider2D& c) const {
    // Same chain of objects up to the body (or the root): nothing was re-parented.
    GameObject* stop = c.attachedRaw_ ? c.attachedRaw_->gameObject() : nullptr;
    GameObject* go = c.gameObject();
    for (GameObject* expected : c.path_) {
        if (go != expected) return false;
        go = go->parent();
    }
    // The walk must also end exactly at the body's object, or at null past the root when there was
    // no body.
    return go == stop;
}

// ---------------------------------------------------------------------------------------------
// Filtering

bool PhysicsSystem::layersCollide(int l1, int l2) {
    ensureSettings();
    l1 &= 31;
    l2 &= 31;
    // Both layers must allow the pair. Layer numbers wrap at 32, so 33 is read as 1.
    return ((layerMasks_[l1] >> l2) & 1u) && ((layerMasks_[l2] >> l1) & 1u);
}

std::uint32_t PhysicsSystem::layerMask(int layer) {
    ensureSettings();
    std::uint32_t m = 0;
    for (int j = 0; j < 32; ++j)
        if (layersCollide(layer, j)) m |= 1u << j;
    return m;
}

void PhysicsSystem::setLayerMask(int layer, std::uint32_t mask) {
    ensureSettings();
    layer &= 31;
    layerMasks_[layer] = mask;
    // Mirrors the row into the column to keep the matrix symmetric, since layersCollide needs both
    // bits. For layer 3 and a mask with only bit 1 set, row 1 gains bit 3 and every other row
    // loses it.
    for (int j = 0; j < 32; ++j) {
        if ((mask >> j) & 1u) layerMasks_[j] |= 1u << layer;
        else layerMasks_[j] &= ~(1u << layer);
    }
    // Box2D keeps the contacts it already has without asking the filter again, unless their
    // fixtures are flagged.
    for (Collider2D* c : colliders_) refilter(*c);
}

void PhysicsSystem::setIgnore(const Collider2D& a, const Collider2D& b, bool ignore) {
    std::uint64_t key = pairKey(a.instanceId(), b.instanceId());
    if (ignore) {
        // Only a new pair is added to the partner lists, so ignoring the same pair twice leaves no
        // duplicates. The lists let forgetCollider find one collider's pairs without scanning the
        // whole set.
        if (ignoredPairs_.insert(key).second) {
            ignorePartners_[a.instanceId()].push_back(b.instanceId());
            ignorePartners_[b.instanceId()].push_back(a.instanceId());
        }
    } else if (ignoredPairs_.erase(key)) {
        auto drop = [this](int from, int id) {
            auto& v = ignorePartners_[from];
            v.erase(std::remove(v.begin(), v.end(), id), v.end());
        };
        drop(a.instanceId(), b.instanceId());
        drop(b.instanceId(), a.instanceId());
    }
    refilter(const_cast<Collider2D&>(a));
    refilter(const_cast<Collider2D&>(b));
}

bool PhysicsSystem::isIgnored(const Collider2D& a, const Collider2D& b) const {
    return !ignoredPairs_.empty() && ignoredPairs_.count(pairKey(a.instanceId(), b.instanceId())) != 0;
}

void PhysicsSystem::forgetCollider(int id) {
    auto it = ignorePartners_.find(id);
    if (it == ignorePartners_.end()) return;
    for (int other : it->second) {
        ignoredPairs_.erase(pairKey(id, other));
        auto& v = ignorePartners_[other];
        v.erase(std::remove(v.begin(), v.end(), id), v.end());
    }
    ignorePartners_.erase(id);
}

void PhysicsSystem::refilter(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->Refilter();
}

bool PhysicsSystem::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return true;
    if (a == b) return false;
    // Uses the layer stored when the shapes were built, so a new layer on the object counts only
    // after a rebuild.
    if (!layersCollide(a->builtLayer_, b->builtLayer_)) return false;
    return !isIgnored(*a, *b);
}

} // namespace engine::physics
