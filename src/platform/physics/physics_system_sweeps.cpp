// The sweep half of the physics system. Box2D runs continuous collision for bullets against
// solid shapes only, so an arrow at 800 units/s (16 units a step) can pass a thinner trigger
// without the step ever ending inside it. Each bullet's shapes are swept here from the pose
// before the step to the pose after it against the triggers near that path; a trigger touched
// in between but neither at the start nor at the end (Box2D saw no overlap then) gets an enter
// and an exit, queued behind the step's own enters and exits and delivered with them.
#include "platform/physics/physics_system.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>
#include <cmath>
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

void PhysicsSystem::chooseContinuousSolver(float dt) {
    // Box2D's continuous solver costs far more than the rest of a step once a few dozen arrows
    // fly, and it only matters for a fast body against another moving one (against static and
    // kinematic shapes Box2D sweeps every dynamic body anyway, and triggers are swept below).
    // So it is switched on for a fast body just for the steps where a moving solid body lies
    // near the path it can reach in this step.
    float reach = 0; // metres any other dynamic body may cover in this step
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b && b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled())
            reach = std::max(reach, b->GetLinearVelocity().Length() * dt);
    }
    b2Vec2 g = world_->GetGravity();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        bool needed = false;
        // At rest or nearly (a stuck or landed arrow), a body cannot pass anything in one step.
        bool moving = b->IsAwake() && (b->GetLinearVelocity().Length() * dt > b2_linearSlop ||
                                       std::fabs(b->GetAngularVelocity()) * dt > 0.01f);
        if (moving && sweepsBody(rb->body_, rb->isBullet()) && b->GetFixtureList()) {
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

void PhysicsSystem::rememberSweepStarts() {
    sweepBullets_.clear();
    // Only triggers need the engine's own sweep; a world without any does no sweep work.
    if (triggers_.empty()) return;
    for (Rigidbody2D* rb : bodies_)
        if (sweepsBody(rb->body_, rb->isBullet())) sweepBullets_.push_back(rb);
    if (sweepBullets_.empty()) return;
    // Triggers on moving bodies move too: their start is needed for the relative sweep.
    ++sweepStamp_;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        b2Vec2 c = b->GetWorldCenter();
        rb->stepStartCenter_ = {c.x, c.y};
        rb->stepStartAngle_ = b->GetAngle();
        rb->stepStartStamp_ = sweepStamp_;
    }
}

void PhysicsSystem::sweepBulletsThroughTriggers() {
    if (sweepBullets_.empty()) return;
    auto sweepOf = [this](b2Body* b) {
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
    };

    std::vector<Crossing> found; // per bullet body, ordered by time of impact before queuing
    std::vector<std::pair<Collider2D*, Collider2D*>> queued; // each pair once, even bullet against bullet
    for (Rigidbody2D* bullet : sweepBullets_) {
        b2Body* body = bullet->body_;
        if (!sweepsBody(bullet->body_, bullet->isBullet())) continue;
        b2Sweep sweepA = sweepOf(body);
        // Moving less than Box2D's slop, the shapes cannot pass a trigger without overlapping
        // it at one end of the step (resting and jittering arrows end up here).
        if (b2DistanceSquared(sweepA.c0, sweepA.c) < b2_linearSlop * b2_linearSlop &&
            std::fabs(sweepA.a - sweepA.a0) < 1e-3f)
            continue;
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
