// The contact half of the physics system: recording during the step (Box2D callbacks) and
// delivery after it, from a snapshot, to the components that may react.
#include "platform/physics/physics_system.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>

namespace engine::physics {
namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

template <class Fn>
void guardedCall(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in ") + what + ": " + e.what());
    } catch (...) {
        Log::error(std::string("Unknown exception in ") + what);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Contacts

bool PhysicsSystem::prepareRecord(ContactRecord& r, b2Fixture* fa, b2Fixture* fb, ContactRecord::Kind kind) {
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return false;
    Rigidbody2D* ra = a->attachedRaw_;
    Rigidbody2D* rbb = b->attachedRaw_;
    bool receivers = hasCallbackReceivers(a->gameObject()) || hasCallbackReceivers(b->gameObject()) ||
                     (ra && ra->gameObject() != a->gameObject() && hasCallbackReceivers(ra->gameObject())) ||
                     (rbb && rbb->gameObject() != b->gameObject() && hasCallbackReceivers(rbb->gameObject()));
    if (!receivers) return false;
    r.kind = kind;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.a = Ref<Collider2D>(a);
    r.b = Ref<Collider2D>(b);
    r.bodyA = Ref<Rigidbody2D>(ra);
    r.bodyB = Ref<Rigidbody2D>(rbb);
    float u = unitsPerMeter_;
    b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    r.velocityA = {va.x * u, va.y * u};
    r.velocityB = {vb.x * u, vb.y * u};
    return true;
}

void PhysicsSystem::record(b2Contact* contact, ContactRecord::Kind kind) {
    ContactRecord r;
    if (!prepareRecord(r, contact->GetFixtureA(), contact->GetFixtureB(), kind)) return;
    float u = unitsPerMeter_;
    if (!r.trigger && kind != ContactRecord::Kind::Exit) {
        int n = contact->GetManifold()->pointCount;
        if (n > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.pointCount = n;
            r.normal = {wm.normal.x, wm.normal.y};
            for (int i = 0; i < n; ++i) {
                r.points[i] = {wm.points[i].x * u, wm.points[i].y * u};
                r.separations[i] = wm.separations[i] * u;
            }
        }
    }
    records_.push_back(std::move(r));
}

void PhysicsSystem::BeginContact(b2Contact* contact) {
    // Called before the solver touches the pair (or, for a fast body, at its time of impact),
    // so the velocities read here are those of the approach.
    begunThisStep_.push_back(contact);
    record(contact, ContactRecord::Kind::Enter);
}

void PhysicsSystem::EndContact(b2Contact* contact) {
    begunThisStep_.erase(std::remove(begunThisStep_.begin(), begunThisStep_.end(), contact), begunThisStep_.end());
    record(contact, ContactRecord::Kind::Exit);
}

void PhysicsSystem::collectStays() {
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        if (std::find(begunThisStep_.begin(), begunThisStep_.end(), c) != begunThisStep_.end()) continue;
        record(c, ContactRecord::Kind::Stay);
    }
    begunThisStep_.clear();
}

void PhysicsSystem::deliver() {
    std::vector<ContactRecord> list;
    list.swap(records_);
    for (const ContactRecord& r : list) deliverRecord(r);
    std::vector<Ref<Joint2D>> broken;
    broken.swap(brokenJoints_);
    for (const Ref<Joint2D>& ref : broken) {
        Joint2D* j = ref.get();
        if (!j || isGoing(j)) continue;
        GameObject* go = j->gameObject();
        std::vector<Ref<Component>> receivers;
        for (int i = 0; i < go->componentCount(); ++i) receivers.emplace_back(go->componentAt(i));
        for (const Ref<Component>& rc : receivers) {
            Component* c = rc.get();
            Joint2D* jj = ref.get();
            if (!c || !jj || isGoing(c)) continue;
            guardedCall("onJointBreak2D", [&] { c->onJointBreak2D(*jj); });
        }
        if (Joint2D* jj = ref.get()) engine::destroy(jj);
    }
}

void PhysicsSystem::deliverRecord(const ContactRecord& r) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? r.a.get() : r.b.get();
        Collider2D* other = side == 0 ? r.b.get() : r.a.get();
        // A collider destroyed by an earlier handler takes its pending contacts with it.
        if (!self || !other || isGoing(self) || isGoing(other)) return;
        const Ref<Rigidbody2D>& selfBody = side == 0 ? r.bodyA : r.bodyB;
        const Ref<Rigidbody2D>& otherBody = side == 0 ? r.bodyB : r.bodyA;
        std::vector<Ref<Component>> receivers;
        auto gather = [&](GameObject* go) {
            for (int i = 0; i < go->componentCount(); ++i) receivers.emplace_back(go->componentAt(i));
        };
        gather(self->gameObject());
        if (Rigidbody2D* sb = selfBody.get(); sb && sb->gameObject() != self->gameObject()) gather(sb->gameObject());
        if (r.trigger) {
            for (const Ref<Component>& rc : receivers) {
                Component* c = rc.get();
                Collider2D* o = side == 0 ? r.b.get() : r.a.get();
                if (!c || !o || isGoing(c) || isGoing(o)) continue;
                switch (r.kind) {
                case ContactRecord::Kind::Enter: guardedCall("onTriggerEnter2D", [&] { c->onTriggerEnter2D(*o); }); break;
                case ContactRecord::Kind::Stay: guardedCall("onTriggerStay2D", [&] { c->onTriggerStay2D(*o); }); break;
                case ContactRecord::Kind::Exit: guardedCall("onTriggerExit2D", [&] { c->onTriggerExit2D(*o); }); break;
                }
            }
            continue;
        }
        Vec2 selfV = side == 0 ? r.velocityA : r.velocityB;
        Vec2 otherV = side == 0 ? r.velocityB : r.velocityA;
        std::vector<ContactPoint2D> points;
        Vec2 normal = side == 0 ? -r.normal : r.normal; // from the other side towards this one
        for (int i = 0; i < r.pointCount; ++i) {
            ContactPoint2D p;
            p.point = r.points[i];
            p.normal = normal;
            p.separation = r.separations[i];
            p.relativeVelocity = otherV - selfV;
            p.collider = side == 0 ? r.b : r.a;
            p.otherCollider = side == 0 ? r.a : r.b;
            p.rigidbody = otherBody;
            p.otherRigidbody = selfBody;
            points.push_back(std::move(p));
        }
        Collision2D collision(side == 0 ? r.b : r.a, otherBody, side == 0 ? r.a : r.b, selfBody, otherV - selfV,
                              std::move(points));
        for (const Ref<Component>& rc : receivers) {
            Component* c = rc.get();
            if (!c || isGoing(c)) continue;
            Collider2D* o = side == 0 ? r.b.get() : r.a.get();
            if (!o || isGoing(o)) break;
            switch (r.kind) {
            case ContactRecord::Kind::Enter: guardedCall("onCollisionEnter2D", [&] { c->onCollisionEnter2D(collision); }); break;
            case ContactRecord::Kind::Stay: guardedCall("onCollisionStay2D", [&] { c->onCollisionStay2D(collision); }); break;
            case ContactRecord::Kind::Exit: guardedCall("onCollisionExit2D", [&] { c->onCollisionExit2D(collision); }); break;
            }
        }
    }
}

} // namespace engine::physics
