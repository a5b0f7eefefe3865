// The sweep half of the physics system. A projectile covers more than its own thickness in one
// step, so between two poses it can pass a thin target. Box2D sweeps every dynamic body against
// static and kinematic shapes, but not against other moving bodies unless it runs its bullet
// mode, whose sub-stepping costs far more than the rest of a step once a few dozen arrows fly,
// and never against triggers. So the engine sweeps its continuous bodies itself after each step,
// from the pose before the step to the pose after it:
// - against moving solid bodies: a free body (no joints) that met one inside the step is put back
//   where it first touched it (carried along with the other body's own motion), just inside the
//   shapes' skins, so that Box2D finds the pair touching at the start of the next step: the enter
//   then comes from Box2D's own contact, with its points, normal and velocities, and the solver
//   has resolved the hit (a bounce, a push, the stop) before any hit handler runs, as for a hit
//   on a static shape. A continuous body held by joints keeps Box2D's bullet mode instead, since
//   moving it back would tear its joints;
// - against triggers: a trigger touched in between but neither at the start nor at the end (Box2D
//   saw no overlap then) gets an enter and an exit, queued behind the step's own enters and exits
//   and delivered with them.
#include "platform/physics/physics_system.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine::physics {
namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

float wrapAngle(float a) {
    while (a > b2_pi) a -= 2 * b2_pi;
    while (a < -b2_pi) a += 2 * b2_pi;
    return a;
}

/// A body in continuous mode that moves on its own.
bool sweepsBody(const b2Body* b, bool continuous) {
    return b && continuous && b->GetType() == b2_dynamicBody && b->IsEnabled();
}

/// A body the sweep may put back along its path: nothing holds it to another body.
bool freeToPlace(const b2Body* b) { return b->GetJointList() == nullptr; }

/// Moving less than Box2D's slop, the shapes cannot pass anything without overlapping it at one
/// end of the step (resting and jittering arrows end up here).
bool barelyMoved(const b2Sweep& s) {
    return b2DistanceSquared(s.c0, s.c) < b2_linearSlop * b2_linearSlop && std::fabs(s.a - s.a0) < 1e-3f;
}

/// Gathers the fixtures whose boxes overlap a query box.
class BoxQuery : public b2QueryCallback {
public:
    explicit BoxQuery(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

/// Joined bodies that asked not to collide keep their triggers quiet too, as Box2D does.
bool jointForbids(const b2Body* a, const b2Body* b) {
    for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b && !e->joint->GetCollideConnected()) return true;
    return false;
}

struct Crossing {
    Collider2D* bullet;
    Collider2D* trigger;
    b2Fixture* bulletFixture; // one fixture of each, for the record
    b2Fixture* triggerFixture;
    float t;          // fraction of the step at the first touch
    bool seenByBox2D; // some pair of their shapes overlapped at the start or the end
};

} // namespace

b2Sweep PhysicsSystem::sweepOf(b2Body* b) const {
    b2Sweep s;
    s.localCenter = b->GetLocalCenter();
    s.c = b->GetWorldCenter();
    s.a = b->GetAngle();
    s.c0 = s.c;
    s.a0 = s.a;
    s.alpha0 = 0;
    // Bodies of colliders without a Rigidbody2D are static and carry no pointer.
    auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
    if (rb && rb->body_ == b && rb->stepStartStamp_ == sweepStamp_) {
        s.c0.Set(rb->stepStartCenter_.x, rb->stepStartCenter_.y);
        s.a0 = rb->stepStartAngle_;
        s.a = s.a0 + wrapAngle(s.a - s.a0); // Box2D may have normalised the angle mid-step
    }
    return s;
}

void PhysicsSystem::rememberSweepStarts() {
    sweepBullets_.clear();
    for (Rigidbody2D* rb : bodies_)
        if (sweepsBody(rb->body_, rb->isBullet())) sweepBullets_.push_back(rb);
    if (sweepBullets_.empty()) return;
    // The bodies a fast one may meet move too: their start is needed for the relative sweeps.
    // One asleep now reads as resting where it ends the step (woken by a hit, it has barely
    // moved by then).
    ++sweepStamp_;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) continue;
        b2Vec2 c = b->GetWorldCenter();
        rb->stepStartCenter_ = {c.x, c.y};
        rb->stepStartAngle_ = b->GetAngle();
        rb->stepStartStamp_ = sweepStamp_;
    }
}

void PhysicsSystem::chooseContinuousSolver(float dt) {
    // Only a continuous body held by joints needs Box2D's bullet mode (the free ones are swept
    // by the engine), and only in the steps where a moving solid body lies near the path it can
    // reach (against static and kinematic shapes Box2D sweeps every dynamic body anyway).
    bool anyHeld = false;
    for (Rigidbody2D* rb : sweepBullets_) anyHeld = anyHeld || !freeToPlace(rb->body_);
    float reach = 0; // metres any other dynamic body may cover in this step
    if (anyHeld) {
        for (Rigidbody2D* rb : bodies_) {
            b2Body* b = rb->body_;
            if (b && b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled())
                reach = std::max(reach, b->GetLinearVelocity().Length() * dt);
        }
    }
    b2Vec2 g = world_->GetGravity();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        bool needed = false;
        // At rest or nearly (a stuck or landed arrow), a body cannot pass anything in one step.
        bool moving = anyHeld && b->IsAwake() &&
                      (b->GetLinearVelocity().Length() * dt > b2_linearSlop ||
                       std::fabs(b->GetAngularVelocity()) * dt > 0.01f);
        if (moving && sweepsBody(rb->body_, rb->isBullet()) && !freeToPlace(b) && b->GetFixtureList()) {
            // A circle round the centre of mass that holds the shapes in any orientation, at the
            // start and at the predicted end of the step.
            const b2Transform& xf = b->GetTransform();
            b2Vec2 centre = b->GetWorldCenter();
            float radius = 0;
            b2AABB own; // the shapes' bounds; the centre alone until the first shape is met
            own.lowerBound = centre;
            own.upperBound = centre;
            bool first = true;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    b2AABB box;
                    f->GetShape()->ComputeAABB(&box, xf, i);
                    if (first) own = box;
                    else own.Combine(box);
                    first = false;
                    for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                                          b2Vec2(box.upperBound.x, box.lowerBound.y)})
                        radius = std::max(radius, (corner - centre).Length());
                }
            }
            b2Vec2 v = b->GetLinearVelocity() + dt * b->GetGravityScale() * g;
            b2Vec2 end = centre + dt * v;
            float margin = reach + 0.25f * (dt * v).Length() + 4 * b2_linearSlop;
            b2AABB path;
            path.lowerBound = b2Min(centre, end) - b2Vec2(radius + margin, radius + margin);
            path.upperBound = b2Max(centre, end) + b2Vec2(radius + margin, radius + margin);
            path.Combine(own);
            sweepCandidates_.clear();
            BoxQuery query(sweepCandidates_);
            world_->QueryAABB(&query, path);
            for (b2Fixture* other : sweepCandidates_) {
                b2Body* ob = other->GetBody();
                if (ob == b || ob->GetType() != b2_dynamicBody || other->IsSensor() || jointForbids(b, ob)) continue;
                for (b2Fixture* mine = b->GetFixtureList(); mine && !needed; mine = mine->GetNext())
                    needed = !mine->IsSensor() && ShouldCollide(mine, other);
                if (needed) break;
            }
        }
        if (b->IsBullet() != needed) b->SetBullet(needed);
    }
}

void PhysicsSystem::sweepFreeBodiesThroughMovers() {
    for (Rigidbody2D* rb : sweepBullets_) {
        b2Body* body = rb->body_;
        if (!sweepsBody(body, rb->isBullet()) || !freeToPlace(body)) continue;
        b2Sweep sweepA = sweepOf(body);
        if (barelyMoved(sweepA)) continue;
        b2Transform xfA0;
        sweepA.GetTransform(&xfA0, 0);

        // Box2D keeps a contact for every pair of shapes whose boxes (each grown over its own
        // motion in the step) overlap and that may collide at all: those are the candidates.
        // Static and kinematic shapes Box2D swept already; triggers are swept below.
        float first = 1.0f;
        b2Contact* hit = nullptr;
        b2Sweep hitSweep{};
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            b2Body* other = e->other;
            b2Contact* c = e->contact;
            if (other->GetType() != b2_dynamicBody || !other->IsEnabled() || c->IsTouching() || !c->IsEnabled() ||
                c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
                continue;
            bool mineIsA = c->GetFixtureA()->GetBody() == body;
            b2Fixture* fa = mineIsA ? c->GetFixtureA() : c->GetFixtureB();
            b2Fixture* fb = mineIsA ? c->GetFixtureB() : c->GetFixtureA();
            int childA = mineIsA ? c->GetChildIndexA() : c->GetChildIndexB();
            int childB = mineIsA ? c->GetChildIndexB() : c->GetChildIndexA();
            if (!b2TestOverlap(fa->GetAABB(childA), fb->GetAABB(childB))) continue;
            Collider2D* ca = colliderOf(fa);
            Collider2D* cb = colliderOf(fb);
            if (!ca || !cb || !ShouldCollide(fa, fb)) continue;
            // Another shape of the pair touches: Box2D holds the pair.
            if (touching_.count(pairKey(ca->instanceId(), cb->instanceId()))) continue;
            b2Sweep sweepB = sweepOf(other);
            b2Transform xfB0;
            sweepB.GetTransform(&xfB0, 0);
            const b2Shape* shapeA = fa->GetShape();
            const b2Shape* shapeB = fb->GetShape();
            // Overlapping at the start, the pair is Box2D's to report and resolve.
            if (b2TestOverlap(shapeA, childA, shapeB, childB, xfA0, xfB0)) continue;
            b2TOIInput in;
            in.proxyA.Set(shapeA, childA);
            in.proxyB.Set(shapeB, childB);
            in.sweepA = sweepA;
            in.sweepB = sweepB;
            in.tMax = first;
            b2TOIOutput out;
            b2TimeOfImpact(&out, &in);
            if (out.state == b2TOIOutput::e_touching && out.t < first) {
                first = out.t;
                hit = c;
                hitSweep = sweepB;
            }
        }
        if (!hit) continue;

        // Where the body first touched the other one, relative to it, carried to where the other
        // one ends the step (moving the other back would undo its own step).
        b2Transform atA, atB, endB;
        sweepA.GetTransform(&atA, first);
        hitSweep.GetTransform(&atB, first);
        hitSweep.GetTransform(&endB, 1);
        b2Transform placed = b2Mul(endB, b2MulT(atB, atA));
        float angleB = hitSweep.a0 + first * (hitSweep.a - hitSweep.a0);
        float angle = sweepA.a0 + first * (sweepA.a - sweepA.a0) + (hitSweep.a - angleB);
        body->SetTransform(placed.p, angle);
    }
}

void PhysicsSystem::sweepBulletsThroughTriggers() {
    // Only triggers need this sweep, and a world without any does no work for it.
    if (triggers_.empty()) sweepBullets_.clear();

    std::vector<Crossing> found; // per bullet body, ordered by time of impact before queuing
    std::vector<std::pair<Collider2D*, Collider2D*>> queued; // each pair once, even bullet against bullet
    for (Rigidbody2D* bullet : sweepBullets_) {
        b2Body* body = bullet->body_;
        if (!sweepsBody(bullet->body_, bullet->isBullet())) continue;
        b2Sweep sweepA = sweepOf(body);
        if (barelyMoved(sweepA)) continue;
        b2Transform xfA0, xfA1;
        sweepA.GetTransform(&xfA0, 0);
        sweepA.GetTransform(&xfA1, 1);
        found.clear();
        for (b2Fixture* fa = body->GetFixtureList(); fa; fa = fa->GetNext()) {
            Collider2D* ca = colliderOf(fa);
            if (!ca) continue;
            const b2Shape* shapeA = fa->GetShape();
            sweepCandidates_.clear();
            BoxQuery query(sweepCandidates_);
            for (int i = 0; i < shapeA->GetChildCount(); ++i) {
                b2AABB box0, box1, swept;
                shapeA->ComputeAABB(&box0, xfA0, i);
                shapeA->ComputeAABB(&box1, xfA1, i);
                swept.Combine(box0, box1);
                if (fa->IsSensor()) {
                    world_->QueryAABB(&query, swept);
                    continue;
                }
                // A solid shape only meets triggers here, and a world holds few of them: their
                // boxes are looked at directly rather than through the broad-phase tree.
                for (Collider2D* trigger : triggers_)
                    for (b2Fixture* fb : trigger->fixtures_)
                        for (int j = 0; fb->GetBody()->IsEnabled() && j < fb->GetShape()->GetChildCount(); ++j)
                            if (b2TestOverlap(fb->GetAABB(j), swept)) {
                                sweepCandidates_.push_back(fb);
                                break;
                            }
            }
            std::sort(sweepCandidates_.begin(), sweepCandidates_.end());
            sweepCandidates_.erase(std::unique(sweepCandidates_.begin(), sweepCandidates_.end()),
                                   sweepCandidates_.end());
            for (b2Fixture* fb : sweepCandidates_) {
                b2Body* other = fb->GetBody();
                Collider2D* cb = colliderOf(fb);
                if (other == body || !cb || !(fa->IsSensor() || fb->IsSensor())) continue;
                if (!ShouldCollide(fa, fb) || jointForbids(body, other)) continue;
                auto at = std::find_if(found.begin(), found.end(),
                                       [&](const Crossing& c) { return c.bullet == ca && c.trigger == cb; });
                if (at != found.end() && at->seenByBox2D) continue;
                b2Sweep sweepB = sweepOf(other);
                b2Transform xfB0, xfB1;
                sweepB.GetTransform(&xfB0, 0);
                sweepB.GetTransform(&xfB1, 1);
                const b2Shape* shapeB = fb->GetShape();
                bool seen = false;
                float first = 2.0f;
                for (int i = 0; i < shapeA->GetChildCount() && !seen; ++i) {
                    for (int j = 0; j < shapeB->GetChildCount() && !seen; ++j) {
                        if (b2TestOverlap(shapeA, i, shapeB, j, xfA0, xfB0) ||
                            b2TestOverlap(shapeA, i, shapeB, j, xfA1, xfB1)) {
                            seen = true;
                            break;
                        }
                        b2TOIInput in;
                        in.proxyA.Set(shapeA, i);
                        in.proxyB.Set(shapeB, j);
                        in.sweepA = sweepA;
                        in.sweepB = sweepB;
                        in.tMax = 1.0f;
                        b2TOIOutput out;
                        b2TimeOfImpact(&out, &in);
                        if (out.state == b2TOIOutput::e_touching) first = std::min(first, out.t);
                    }
                }
                if (at == found.end()) {
                    if (!seen && first > 1.0f) continue;
                    found.push_back({ca, cb, fa, fb, first, seen});
                } else {
                    at->seenByBox2D = at->seenByBox2D || seen;
                    at->t = std::min(at->t, first);
                }
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const Crossing& x, const Crossing& y) { return x.t < y.t; });
        for (const Crossing& c : found) {
            if (c.seenByBox2D || c.t > 1.0f) continue;
            // Another shape of the pair touches it now: Box2D already reports that overlap.
            if (touchingShapes(*c.bullet, *c.trigger) > 0) continue;
            std::pair<Collider2D*, Collider2D*> key{c.bullet, c.trigger};
            if (std::less<Collider2D*>()(key.second, key.first)) std::swap(key.first, key.second);
            if (std::find(queued.begin(), queued.end(), key) != queued.end()) continue;
            queued.push_back(key);
            ContactRecord enter;
            if (!prepareRecord(enter, c.bulletFixture, c.triggerFixture, ContactRecord::Kind::Enter)) continue;
            ContactRecord exit = enter;
            exit.kind = ContactRecord::Kind::Exit;
            records_.push_back(std::move(enter));
            records_.push_back(std::move(exit));
        }
    }
    sweepBullets_.clear();
}

} // namespace engine::physics
