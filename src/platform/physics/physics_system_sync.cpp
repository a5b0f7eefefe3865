// The transform half of the physics system: the poses of followers and colliders taken in
// before a step (waking what a moved follower reaches), dynamic bodies written back after it,
// and each body chain's world matrix built once per step.
#include "platform/physics/physics_system.h"

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

/// The body follows its transform rather than writing its pose back.
bool followsTransform(const Rigidbody2D& rb, const b2Body* body) {
    return body->GetType() != b2_dynamicBody || !rb.simulated();
}

float wrapAngle(float a) {
    while (a > b2_pi) a -= 2 * b2_pi;
    while (a < -b2_pi) a += 2 * b2_pi;
    return a;
}

bool poseMoved(Vec2 p0, float a0, Vec2 p1, float a1) {
    float eps = 1e-3f + 1e-6f * std::max(std::fabs(p0.x), std::fabs(p0.y));
    return std::fabs(p0.x - p1.x) > eps || std::fabs(p0.y - p1.y) > eps || std::fabs(wrapAngle(a0 - a1)) > 1e-4f;
}

} // namespace

bool PhysicsSystem::shapesBox(b2Body* body, b2AABB* box) const {
    bool any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a; // the shapes' own extent, without the broad-phase margin
            f->GetShape()->ComputeAABB(&a, body->GetTransform(), i);
            if (any) box->Combine(a);
            else *box = a;
            any = true;
        }
    }
    return any;
}

namespace {
/// Gathers the fixtures of sleeping bodies whose boxes overlap a query box.
class SleeperQuery : public b2QueryCallback {
public:
    SleeperQuery(const b2Body* mover, std::vector<b2Fixture*>& out) : mover_(mover), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        const b2Body* b = fixture->GetBody();
        if (b != mover_ && b->GetType() == b2_dynamicBody && !b->IsAwake()) out_.push_back(fixture);
        return true;
    }

private:
    const b2Body* mover_;
    std::vector<b2Fixture*>& out_;
};
} // namespace

void PhysicsSystem::wakeSleepers(b2Body* mover, b2AABB swept) {
    // Box2D only updates pairs with an awake side, and a body put somewhere by its transform
    // neither counts as moving nor wakes what it lands on: without this, a posed bone or a
    // moved wall would pass through a resting body unnoticed. Only what the mover may touch
    // is woken (a living fighter's bones would otherwise keep every ragdoll they pass awake).
    b2AABB now;
    if (shapesBox(mover, &now)) swept.Combine(now);
    sweepCandidates_.clear();
    SleeperQuery query(mover, sweepCandidates_);
    world_->QueryAABB(&query, swept);
    for (b2Fixture* sleeper : sweepCandidates_) {
        b2Body* b = sleeper->GetBody();
        if (b->IsAwake()) continue;
        bool reached = false;
        for (int i = 0; i < sleeper->GetShape()->GetChildCount() && !reached; ++i) {
            b2AABB own;
            sleeper->GetShape()->ComputeAABB(&own, b->GetTransform(), i);
            reached = b2TestOverlap(own, swept);
        }
        if (!reached) continue;
        for (b2Fixture* f = mover->GetFixtureList(); f; f = f->GetNext()) {
            if (ShouldCollide(f, sleeper)) {
                b->SetAwake(true);
                break;
            }
        }
    }
}

bool PhysicsSystem::anySleeper() const {
    for (const Rigidbody2D* rb : bodies_) {
        const b2Body* b = rb->body_;
        if (b->GetType() == b2_dynamicBody && b->IsEnabled() && !b->IsAwake()) return true;
    }
    return false;
}

namespace {
const RectTransform* asRect(const Transform* t) { return t->isRect() ? static_cast<const RectTransform*>(t) : nullptr; }

/// Whether a transform from `t` up to (not including) `stop` changed after the clock read
/// `since`. An element's place also hangs on the rectangles above it, which this does not
/// follow: a chain with an element counts as moved.
bool chainChangedSince(const Transform* t, std::uint64_t since, const Transform* stop = nullptr) {
    for (; t && t != stop; t = t->parent())
        if (t->changeStamp() > since || asRect(t)) return true;
    return false;
}
} // namespace

Affine2D PhysicsSystem::chainBelow(const Rigidbody2D& above, const GameObject* const* objects, size_t count,
                                   float* sign, Rect* rect, bool* isRect) const {
    constexpr size_t kMax = 32;
    Affine2D local[kMax];
    count = std::min(count, kMax);
    Rect within = above.stepRect_;
    bool parentIsRect = above.stepIsRect_;
    float sx = 1;
    for (size_t i = count; i-- > 0;) { // from the top down, carrying the rectangles
        const Transform* tr = objects[i]->transform();
        if (const RectTransform* rt = asRect(tr)) {
            const Rect parent = parentIsRect ? within : Rect{};
            local[i] = localAffineAt(*tr, rt->localPositionWithin(parent));
            within = rt->rectWithin(parent);
            parentIsRect = true;
        } else {
            local[i] = localAffine(*tr);
            parentIsRect = false;
        }
        if (tr->localScale().x < 0) sx = -sx;
    }
    Affine2D m = local[0];
    for (size_t i = 1; i < count; ++i) m = local[i] * m;
    *sign = sx;
    if (rect) *rect = within;
    if (isRect) *isRect = parentIsRect;
    return m;
}

const Affine2D& PhysicsSystem::stepWorldOf(Rigidbody2D& rb) {
    if (rb.stepWorldStamp_ == syncStamp_) return rb.stepWorld_;
    rb.stepWorldStamp_ = syncStamp_;
    Transform* t = rb.transform();
    Rigidbody2D* above = rb.parentBody_;
    // The body above skipped its own matrix when nobody moved it; this one needs it now.
    if (above && above->stepWorldStamp_ != syncStamp_ && above->inWorld()) stepWorldOf(*above);
    bool chainAsSorted = above && above->stepWorldStamp_ == syncStamp_ && rb.bodyPath_.size() < 31;
    if (chainAsSorted) {
        GameObject* go = rb.gameObject()->parent();
        for (GameObject* expected : rb.bodyPath_) {
            if (go != expected) break;
            go = go->parent();
        }
        chainAsSorted = go == above->gameObject();
    }
    if (!chainAsSorted) {
        if (above) bodiesUnsorted_ = true; // re-parented somewhere in between
        rb.stepWorld_ = worldAffine(*t, &rb.stepWorldSign_);
        const RectTransform* rt = asRect(t);
        rb.stepIsRect_ = rt != nullptr;
        rb.stepRect_ = rt ? rt->rect() : Rect{};
        return rb.stepWorld_;
    }
    const GameObject* objects[32];
    objects[0] = rb.gameObject();
    std::copy(rb.bodyPath_.begin(), rb.bodyPath_.end(), objects + 1);
    float sign = 1;
    Affine2D m = chainBelow(*above, objects, rb.bodyPath_.size() + 1, &sign, &rb.stepRect_, &rb.stepIsRect_);
    rb.stepWorld_ = above->stepWorld_ * m;
    rb.stepWorldSign_ = sign * above->stepWorldSign_;
    return rb.stepWorld_;
}

void PhysicsSystem::syncBodiesIn(float dt) {
    if (bodiesUnsorted_) sortBodies();
    ++syncStamp_;
    float m = metersPerUnit();
    sleepersAround_ = anySleeper();
    const bool sleepersAround = sleepersAround_;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        Transform* t = rb->transform();
        if (t->gameObject()->parent() != rb->sortedParent_) bodiesUnsorted_ = true;
        rb->asleepAtSync_ = !b->IsAwake();
        // A chain that only the physics moved since the last sync is where the body already is.
        rb->chainMoved_ = chainChangedSince(t, rb->poseStamp_);
        rb->poseStamp_ = Transform::changeClock();
        if (!rb->chainMoved_) {
            syncVelocities(*rb, dt);
            continue;
        }
        const Affine2D& world = stepWorldOf(*rb); // sets the sign too
        Frame2D f = decompose(world, rb->stepWorldSign_);
        rb->syncedScale_ = f.scale;
        bool follows = followsTransform(*rb, b);
        if (poseMoved(f.position, f.angle, rb->syncedPosition_, rb->syncedAngle_)) {
            b2AABB before;
            bool shaped = follows && sleepersAround && shapesBox(b, &before);
            b->SetTransform(b2Vec2(f.position.x * m, f.position.y * m), f.angle);
            rb->syncedPosition_ = f.position;
            rb->syncedAngle_ = f.angle;
            if (!follows) b->SetAwake(true);
            else if (b->IsEnabled()) {
                if (b->GetType() == b2_kinematicBody) b->SetAwake(true);
                if (shaped) wakeSleepers(b, before);
            }
        }
        syncVelocities(*rb, dt);
    }
}

void PhysicsSystem::syncVelocities(Rigidbody2D& rb, float dt) {
    b2Body* b = rb.body_;
    float m = metersPerUnit();
    if (b->GetType() == b2_kinematicBody && (rb.hasMoveTarget_ || rb.hasMoveRotation_)) {
        Vec2 target = rb.hasMoveTarget_ ? rb.moveTarget_ : rb.syncedPosition_;
        float angle = rb.hasMoveRotation_ ? rb.moveRotation_ : rb.syncedAngle_;
        Vec2 v = (target - rb.syncedPosition_) / dt;
        b->SetLinearVelocity(b2Vec2(v.x * m, v.y * m));
        b->SetAngularVelocity(wrapAngle(angle - rb.syncedAngle_) / dt);
    } else if (b->GetType() == b2_kinematicBody && (static_cast<int>(rb.constraints_) & 3) == 3 &&
               rb.bodyType_ == RigidbodyType2D::Dynamic) {
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
    } else if (b->GetType() == b2_dynamicBody) {
        int c = static_cast<int>(rb.constraints_);
        if (c & 1 || c & 2) {
            b2Vec2 v = b->GetLinearVelocity();
            b->SetLinearVelocity(b2Vec2(c & 1 ? 0.0f : v.x, c & 2 ? 0.0f : v.y));
        }
    }
}

void PhysicsSystem::syncCollidersIn() {
    if (!pendingAttach_.empty()) {
        std::vector<Collider2D*> list;
        list.swap(pendingAttach_);
        for (Collider2D* c : list)
            if (c->registered_ && c->needsAttach_) attach(*c);
    }
    float m = metersPerUnit();
    anyStayHook_ = false;
    const std::uint64_t clock = Transform::changeClock();
    for (Collider2D* c : colliders_) {
        // Nothing from the collider up to the root changed (a new parent counts as a change)
        // since its last check, so it is still where it was built and on the same body.
        Rigidbody2D* attached = c->attachedRaw_;
        bool unmoved = attached ? !attached->chainMoved_ &&
                                      !chainChangedSince(c->transform(), c->checkedStamp_, attached->transform())
                                : c->ownBody_ && !chainChangedSince(c->transform(), c->checkedStamp_);
        if (!unmoved || c->gameObject()->layer() != c->builtLayer_) {
            syncCollider(c, m);
            attached = c->attachedRaw_;
        }
        c->checkedStamp_ = clock;
        unsigned hooks = contactHooksOn(c->gameObject());
        if (attached && attached->gameObject() != c->gameObject()) hooks |= contactHooksOn(attached->gameObject());
        c->stepHooks_ = hooks;
        anyStayHook_ = anyStayHook_ || (hooks & (contact_hooks::CollisionStay | contact_hooks::TriggerStay)) != 0;
    }
    hooksFresh_ = true;
}

void PhysicsSystem::syncCollider(Collider2D* c, float m) {
    if (!attachmentStillValid(*c) || (c->ownBody_ && nearestBody(*c) != nullptr)) { // re-parented: find its body again
        detach(*c);
        attach(*c);
        return;
    }
    int layer = c->gameObject()->layer();
    if (layer != c->builtLayer_) {
        c->builtLayer_ = layer;
        refilter(*c);
    }
    // Unmoved since its last check: neither its place on the body nor its own pose changed.
    Rigidbody2D* body = c->attachedRaw_;
    std::uint64_t checked = c->checkedStamp_;
    if (body && !body->chainMoved_ && !chainChangedSince(c->transform(), checked, body->transform())) return;
    if (!body && c->ownBody_ && !chainChangedSince(c->transform(), checked)) return;
    Affine2D rel;
    if (c->attachedRaw_ && c->attachedRaw_->gameObject() == c->gameObject()) {
        Vec2 s = c->attachedRaw_->syncedScale_;
        rel = {s.x, 0, 0, s.y, 0, 0};
    } else if (c->ownBody_) {
        Frame2D f = frameOf(*c->transform());
        rel = {f.scale.x, 0, 0, f.scale.y, 0, 0};
        if (poseMoved(f.position, f.angle, c->ownPosition_, c->ownAngle_)) {
            b2AABB before;
            bool shaped = sleepersAround_ && shapesBox(c->ownBody_, &before);
            c->ownBody_->SetTransform(b2Vec2(f.position.x * m, f.position.y * m), f.angle);
            if (shaped) wakeSleepers(c->ownBody_, before);
            c->ownPosition_ = f.position;
            c->ownAngle_ = f.angle;
        }
    } else if (Rigidbody2D* rb = c->attachedRaw_; rb && rb->inWorld() && c->path_.size() <= 32) {
        stepWorldOf(*rb); // skipped by the sync when only the physics moved the body
        // What the shapes absorb of the body's placement, then the objects down to the
        // collider's (path_ is checked above): no world matrix of the collider's own.
        if (rb->stepShapeStamp_ != syncStamp_) {
            Frame2D f = decompose(rb->stepWorld_, rb->stepWorldSign_);
            rb->stepShapeFrame_ = Affine2D::rigid(f.position, f.angle).inverse() * rb->stepWorld_;
            rb->stepShapeStamp_ = syncStamp_;
        }
        float sign;
        rel = rb->stepShapeFrame_ * chainBelow(*rb, c->path_.data(), c->path_.size(), &sign);
    } else {
        rel = relativeToBody(*c, c->attachedRaw_);
    }
    if (!rel.nearlyEquals(c->builtRelative_, 1e-4f)) {
        detach(*c);
        attach(*c);
    }
}

Affine2D PhysicsSystem::parentWorldAfterWrites(const Rigidbody2D& rb, const Transform& parent, float* sign) const {
    const Rigidbody2D* above = rb.parentBody_;
    if (above && above->writtenStamp_ == writeStamp_) {
        // The objects in between, checked against the hierarchy as it is now.
        const GameObject* go = rb.gameObject()->parent();
        bool plain = true;
        for (const GameObject* expected : rb.bodyPath_) {
            if (go != expected || asRect(go->transform())) {
                plain = false;
                break;
            }
            go = go->parent();
        }
        if (plain && go == above->gameObject() && !asRect(above->transform())) {
            Affine2D m = above->writtenWorld_;
            float s = above->writtenSign_;
            for (auto it = rb.bodyPath_.rbegin(); it != rb.bodyPath_.rend(); ++it) {
                const Transform* tr = (*it)->transform();
                m = m * localAffine(*tr);
                if (tr->localScale().x < 0) s = -s;
            }
            *sign = s;
            return m;
        }
    }
    return worldAffine(parent, sign);
}

void PhysicsSystem::writeBodiesBack() {
    float u = unitsPerMeter();
    ++writeStamp_;
    for (Rigidbody2D* rb : bodies_) rb->written_ = false;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        bool moved = rb->hasMoveTarget_ || rb->hasMoveRotation_;
        if (moved) {
            if (b->GetType() == b2_kinematicBody) {
                b->SetLinearVelocity(b2Vec2_zero);
                b->SetAngularVelocity(0);
            }
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
        }
        if (followsTransform(*rb, b) && !moved) continue;
        // Asleep all through the step, it is where it was last written, unless the body above it moved.
        if (!moved && rb->asleepAtSync_ && !b->IsAwake() && !bodiesUnsorted_ &&
            !(rb->parentBody_ && rb->parentBody_->written_))
            continue;
        b2Vec2 p = b->GetPosition();
        Vec2 pos{p.x * u, p.y * u};
        float angle = b->GetAngle();
        // A body carried by a parent body that was just written must be written too, or its
        // transform would read as moved by someone else.
        bool parentWritten = false;
        if (!bodiesUnsorted_) {
            parentWritten = rb->parentBody_ && rb->parentBody_->written_;
        } else if (rb->depth_ > 0) { // re-parented since the sort: the hierarchy as it is now
            for (GameObject* go = rb->gameObject()->parent(); go; go = go->parent())
                if (Rigidbody2D* prb = bodyOn(go)) {
                    parentWritten = prb->written_;
                    break;
                }
        }
        if (!parentWritten && !poseMoved(pos, angle, rb->syncedPosition_, rb->syncedAngle_)) continue;
        Transform* t = rb->transform();
        Transform* parent = t->parent();
        float parentSign = 1;
        Affine2D P = parent ? parentWorldAfterWrites(*rb, *parent, &parentSign) : Affine2D{};
        Vec2 local = P.inverse().apply(pos);
        Vec3 lp = t->localPosition();
        t->setLocalPosition({local.x, local.y, lp.z});
        float ownSign = parentSign * (t->localScale().x < 0 ? -1.0f : 1.0f);
        float delta = wrapAngle(angle - angleOf(P * localAffine(*t), ownSign));
        if (std::fabs(delta) > 1e-7f) {
            float turn = P.det() < 0 ? -delta : delta;
            t->setLocalRotation(t->localRotation() * math::rotationZ(turn * math::Rad2Deg));
        }
        rb->syncedPosition_ = pos;
        rb->syncedAngle_ = angle;
        rb->written_ = true;
        if (!asRect(t)) {
            rb->writtenWorld_ = P * localAffine(*t);
            rb->writtenSign_ = ownSign;
            rb->writtenStamp_ = writeStamp_;
        }
        rb->poseStamp_ = Transform::changeClock(); // its own writes are no news to the next sync
    }
}

} // namespace engine::physics
