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
#include <iterator>
#include <unordered_map>

namespace engine::physics {
namespace {

// Turns Box2D's contact callbacks into records and later hands these to components. During a step,
// BeginContact and EndContact count the touching shapes of each collider pair, so that a pair
// gives one enter and one exit however many shapes it has. collectStays then adds the stays of
// pairs that did not enter in that step, and deliver takes the whole list and calls the handlers.
// The maps of pairs entered and exited hold indices into records_, so nothing may be removed from
// that list while they are in use; a cancelled record is marked dropped instead. Pairs that nobody
// listens to are counted but not recorded.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Marks a pair whose enter, exit or stay is known but has no record. This differs from having no
// entry in the map.
constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

unsigned hookFor(ContactRecord::Kind kind, bool trigger) {
    namespace h = contact_hooks;
    switch (kind) {
    case ContactRecord::Kind::Enter: return trigger ? h::TriggerEnter : h::CollisionEnter;
    case ContactRecord::Kind::Stay: return trigger ? h::TriggerStay : h::CollisionStay;
    case ContactRecord::Kind::Exit: return trigger ? h::TriggerExit : h::CollisionExit;
    }
    return h::All;
}

// An exception from one handler is logged and ends here, so the remaining receivers and records
// still get their turn.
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

bool PhysicsSystem::listened(b2Fixture* fa, b2Fixture* fb, ContactRecord::Kind kind) const {
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return false;
    // While hooksFresh_ is set, the masks stored on the colliders replace the walk over the
    // objects below. One listener on either side is enough, since the masks are joined.
    if (hooksFresh_) return ((a->stepHooks_ | b->stepHooks_) & hookFor(kind, fa->IsSensor() || fb->IsSensor())) != 0;
    unsigned hooks = contactHooksOn(a->gameObject()) | contactHooksOn(b->gameObject());
    Rigidbody2D* ra = a->attachedRaw_;
    Rigidbody2D* rbb = b->attachedRaw_;
    // The body's object may be a parent of the collider's, and deliverRecord tells its components
    // too. It is skipped when both are the same object, as its hooks are already in.
    if (ra && ra->gameObject() != a->gameObject()) hooks |= contactHooksOn(ra->gameObject());
    if (rbb && rbb->gameObject() != b->gameObject()) hooks |= contactHooksOn(rbb->gameObject());
    return (hooks & hookFor(kind, fa->IsSensor() || fb->IsSensor())) != 0;
}

// Fills everything but the contact points, and takes fixtures rather than a contact so that the
// sweeps can use it for pairs Box2D never reported. On false, r is left untouched. Side a belongs
// to fa, and the normals and both velocities depend on that order.
bool PhysicsSystem::prepareRecord(ContactRecord& r, b2Fixture* fa, b2Fixture* fb, ContactRecord::Kind kind) {
    if (!listened(fa, fb, kind)) return false;
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    Rigidbody2D* ra = a->attachedRaw_;
    Rigidbody2D* rbb = b->attachedRaw_;
    r.kind = kind;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.a = Ref<Collider2D>(a);
    r.b = Ref<Collider2D>(b);
    r.bodyA = Ref<Rigidbody2D>(ra);
    r.bodyB = Ref<Rigidbody2D>(rbb);
    float u = unitsPerMeter_;
    b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    // Box2D works in metres and the record in engine units: at 100 units per metre, 2 m/s becomes
    // 200.
    r.velocityA = {va.x * u, va.y * u};
    r.velocityB = {vb.x * u, vb.y * u};
    return true;
}

void PhysicsSystem::addPoints(ContactRecord& r, b2Contact* contact) {
    // Box2D computes no manifold for sensors, so a trigger record carries no points.
    if (r.trigger) return;
    int n = contact->GetManifold()->pointCount;
    if (n <= 0) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal points from its fixture A to B; the shapes of one collider pair may come
    // in either order.
    float sign = colliderOf(contact->GetFixtureA()) == r.a.get() ? 1.0f : -1.0f;
    float u = unitsPerMeter_;
    // Continues after the points already there, so several shapes of a pair share one record: two
    // points from a first box fill slots 0 and 1, and the next box starts at 2. Points past
    // MaxPoints are left out.
    for (int i = 0; i < n && r.pointCount < ContactRecord::MaxPoints; ++i) {
        r.points[r.pointCount] = {wm.points[i].x * u, wm.points[i].y * u};
        r.normals[r.pointCount] = {sign * wm.normal.x, sign * wm.normal.y};
        r.separations[r.pointCount] = wm.separations[i] * u;
        ++r.pointCount;
    }
}

void PhysicsSystem::record(b2Contact* contact, ContactRecord::Kind kind) {
    ContactRecord r;
    if (!prepareRecord(r, contact->GetFixtureA(), contact->GetFixtureB(), kind)) return;
    // At an exit the shapes have parted, so there are no points to take.
    if (kind != ContactRecord::Kind::Exit) addPoints(r, contact);
    records_.push_back(std::move(r));
}

int PhysicsSystem::touchingShapes(const Collider2D& a, const Collider2D& b) const {
    auto it = touching_.find(pairKey(a.instanceId(), b.instanceId()));
    return it == touching_.end() ? 0 : it->second;
}

void PhysicsSystem::forgetTouches(const Collider2D& c) {
    auto id = static_cast<std::uint32_t>(c.instanceId());
    // The collider's id may be in either half of the key, so both are compared, as unsigned 32-bit
    // values like the halves themselves.
    auto involves = [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
    };
    for (auto it = touching_.begin(); it != touching_.end();)
        it = involves(it->first) ? touching_.erase(it) : std::next(it);
    for (auto it = enteredThisStep_.begin(); it != enteredThisStep_.end();)
        it = involves(it->first) ? enteredThisStep_.erase(it) : std::next(it);
    for (auto it = exitedThisStep_.begin(); it != exitedThisStep_.end();)
        it = involves(it->first) ? exitedThisStep_.erase(it) : std::next(it);
}

void PhysicsSystem::BeginContact(b2Contact* contact) {
    // Called before the solver touches the pair (or, for a fast body, at its time of impact),
    // so the velocities read here are those of the approach.
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    std::uint64_t key = pairKey(a->instanceId(), b->instanceId());
    // A new key starts at 0, so only the first touching shape gives 1. If two boxes of one
    // collider land on a floor, the count goes 1 (enter), then 2 (points only); as they lift it
    // goes back to 1, then to 0 (exit).
    if (++touching_[key] == 1) {
        if (auto ex = exitedThisStep_.find(key); ex != exitedThisStep_.end()) {
            // Parted and touching again within this step: the pair simply goes on touching.
            if (ex->second != kNoRecord && ex->second < records_.size()) records_[ex->second].dropped = true;
            // enteredThisStep_ is left as it is, so a pair that was touching before the step can
            // still get its stay. If it first entered in this step, that earlier enter stands.
            exitedThisStep_.erase(ex);
            return;
        }
        ContactRecord r;
        std::size_t at = kNoRecord;
        if (prepareRecord(r, contact->GetFixtureA(), contact->GetFixtureB(), ContactRecord::Kind::Enter)) {
            addPoints(r, contact);
            at = records_.size();
            records_.push_back(std::move(r));
        }
        // Stored even without a record, so that collectStays knows the pair is new and gives it no
        // stay in the step of its enter.
        enteredThisStep_[key] = at;
        return;
    }
    // Another shape of a pair that came together in this same step: one enter with all points.
    auto it = enteredThisStep_.find(key);
    if (it != enteredThisStep_.end() && it->second != kNoRecord && it->second < records_.size())
        addPoints(records_[it->second], contact);
}

void PhysicsSystem::EndContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    auto it = touching_.find(pairKey(a->instanceId(), b->instanceId()));
    if (it == touching_.end()) return; // forgotten with a collider that left
    if (--it->second > 0) return;      // other shapes of the pair still touch
    touching_.erase(it);
    // record() adds nothing when nobody listens, so comparing the size before and after shows
    // whether this index is really the exit's.
    std::size_t at = records_.size();
    record(contact, ContactRecord::Kind::Exit);
    // Only partings within a step can be taken back by a new touch. Those outside one, as when a
    // collider is detached between steps, stand, and a later touch is a new enter.
    if (stepping_) exitedThisStep_[pairKey(a->instanceId(), b->instanceId())] = records_.size() > at ? at : kNoRecord;
}

void PhysicsSystem::collectStays() {
    // One stay per collider pair, carrying the points of all its touching shapes, in the order
    // Box2D lists the first of them.
    if (!anyStayHook_) { // nobody in the world would hear one
        // Must be cleared on this path too, or pairs from this step would still count as new in a
        // later one, with indices into a list since delivered.
        enteredThisStep_.clear();
        return;
    }
    std::vector<ContactRecord>& stays = stayScratch_;
    std::unordered_map<std::uint64_t, std::size_t>& at = stayIndex_;
    stays.clear();
    at.clear();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        // Most resting pairs (bones on the ground, stuck arrows) have nobody who hears a stay.
        if (!listened(c->GetFixtureA(), c->GetFixtureB(), ContactRecord::Kind::Stay)) continue;
        Collider2D* a = colliderOf(c->GetFixtureA());
        Collider2D* b = colliderOf(c->GetFixtureB());
        std::uint64_t key = pairKey(a->instanceId(), b->instanceId());
        if (enteredThisStep_.count(key)) continue;
        // The slot is the index the pair's stay will have if this is its first contact. With two
        // stays collected, a new pair gets 2, and its other shapes find 2 again and only add
        // points.
        auto [slot, fresh] = at.try_emplace(key, stays.size());
        if (fresh) {
            ContactRecord r;
            if (!prepareRecord(r, c->GetFixtureA(), c->GetFixtureB(), ContactRecord::Kind::Stay)) {
                // The reserved index was not used and will go to the next pair, so the slot is
                // voided. Otherwise further shapes of this pair would add their points to another
                // pair's stay.
                slot->second = kNoRecord;
                continue;
            }
            stays.push_back(std::move(r));
        }
        if (slot->second != kNoRecord) addPoints(stays[slot->second], c);
    }
    records_.reserve(records_.size() + stays.size());
    // Stays go behind the enters and exits of the step, so handlers hear those first.
    for (ContactRecord& r : stays) records_.push_back(std::move(r));
    stays.clear();
    enteredThisStep_.clear();
}

void PhysicsSystem::deliver() {
    std::vector<ContactRecord> list;
    // Handlers may cause new records, for example by rebuilding a collider, which ends its
    // contacts. Those go into the emptied records_ and wait for the next delivery, and the loop's
    // list does not change under it.
    list.swap(records_);
    for (const ContactRecord& r : list)
        if (!r.dropped) deliverRecord(r);
    std::vector<Ref<Joint2D>> broken;
    broken.swap(brokenJoints_);
    for (const Ref<Joint2D>& ref : broken) {
        Joint2D* j = ref.get();
        if (!j || isGoing(j)) continue;
        GameObject* go = j->gameObject();
        std::vector<Ref<Component>> receivers;
        // Listed before any call, because a handler may add or remove components and so shift the
        // indices.
        for (int i = 0; i < go->componentCount(); ++i) receivers.emplace_back(go->componentAt(i));
        for (const Ref<Component>& rc : receivers) {
            Component* c = rc.get();
            // Looked up again for each receiver, since the handler before it may have done away
            // with the joint.
            Joint2D* jj = ref.get();
            if (!c || !jj || isGoing(c)) continue;
            guardedCall("onJointBreak2D", [&] { c->onJointBreak2D(*jj); });
        }
        // The joint is destroyed only after every receiver has been told, as they are handed a
        // reference to it.
        if (Joint2D* jj = ref.get()) engine::destroy(jj);
    }
}

void PhysicsSystem::deliverRecord(const ContactRecord& r) {
    // A collider destroyed by the handler of an earlier contact takes its pending contacts with
    // it. Once a contact is being told, both sides hear it: destroys wait for the end of the
    // frame, so a projectile that destroys itself on a hit still leaves its target told.
    if (!r.a || !r.b || isGoing(r.a.get()) || isGoing(r.b.get())) return;
    // Who hears it on each side is settled before either side is told.
    unsigned hook = hookFor(r.kind, r.trigger);
    std::vector<Ref<Component>> receiversOf[2];
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? r.a.get() : r.b.get();
        Rigidbody2D* body = (side == 0 ? r.bodyA : r.bodyB).get();
        auto gather = [&](GameObject* go) {
            for (int i = 0; i < go->componentCount(); ++i)
                if (Component* c = go->componentAt(i); (contactHooksOf(c) & hook) && !isGoing(c))
                    receiversOf[side].emplace_back(c);
        };
        gather(self->gameObject());
        // With the body on the collider's own object, a second pass would tell each component
        // twice.
        if (body && body->gameObject() != self->gameObject()) gather(body->gameObject());
    }
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? r.a.get() : r.b.get();
        Collider2D* other = side == 0 ? r.b.get() : r.a.get();
        // The handlers of the first side may have done away with a collider, so both are checked
        // again before the second.
        if (!self || !other) return;
        const Ref<Rigidbody2D>& selfBody = side == 0 ? r.bodyA : r.bodyB;
        const Ref<Rigidbody2D>& otherBody = side == 0 ? r.bodyB : r.bodyA;
        const std::vector<Ref<Component>>& receivers = receiversOf[side];
        if (receivers.empty()) continue;
        if (r.trigger) {
            for (const Ref<Component>& rc : receivers) {
                Component* c = rc.get();
                Collider2D* o = side == 0 ? r.b.get() : r.a.get();
                if (!c || !o) continue;
                switch (r.kind) {
                case ContactRecord::Kind::Enter:
                    guardedCall("onTriggerEnter2D", [&] { c->onTriggerEnter2D(*o); });
                    break;
                case ContactRecord::Kind::Stay: guardedCall("onTriggerStay2D", [&] { c->onTriggerStay2D(*o); }); break;
                case ContactRecord::Kind::Exit: guardedCall("onTriggerExit2D", [&] { c->onTriggerExit2D(*o); }); break;
                }
            }
            continue;
        }
        Vec2 selfV = side == 0 ? r.velocityA : r.velocityB;
        Vec2 otherV = side == 0 ? r.velocityB : r.velocityA;
        std::vector<ContactPoint2D> points;
        for (int i = 0; i < r.pointCount; ++i) {
            ContactPoint2D p;
            p.point = r.points[i];
            // With a resting on top of b and y pointing up, the stored normal is (0, -1). Side a
            // gets (0, 1) and side b gets (0, -1).
            p.normal = side == 0 ? -r.normals[i] : r.normals[i]; // from the other side towards this one
            p.separation = r.separations[i];
            // The other side's velocity as seen from this one, taken from the values stored with
            // the record, since the bodies may have changed speed by now. If a fell at (0, -5)
            // onto a still b, side a reads (0, 5) and side b (0, -5).
            p.relativeVelocity = otherV - selfV;
            // Here collider and rigidbody mean the other side, and otherCollider and
            // otherRigidbody the one being told. The collision below follows the same order.
            p.collider = side == 0 ? r.b : r.a;
            p.otherCollider = side == 0 ? r.a : r.b;
            p.rigidbody = otherBody;
            p.otherRigidbody = selfBody;
            points.push_back(std::move(p));
        }
        // Built once per side and shared by all its receivers.
        Collision2D collision(side == 0 ? r.b : r.a, otherBody, side == 0 ? r.a : r.b, selfBody, otherV - selfV,
                              std::move(points));
        for (const Ref<Component>& rc : receivers) {
            Component* c = rc.get();
            if (!c) continue;
            // Without the other collider the collision has nothing left to refer to, so the
            // remaining receivers of this side are skipped.
            if (!(side == 0 ? r.b : r.a)) break;
            switch (r.kind) {
            case ContactRecord::Kind::Enter:
                guardedCall("onCollisionEnter2D", [&] { c->onCollisionEnter2D(collision); });
                break;
            case ContactRecord::Kind::Stay:
                guardedCall("onCollisionStay2D", [&] { c->onCollisionStay2D(collision); });
                break;
            case ContactRecord::Kind::Exit:
                guardedCall("onCollisionExit2D", [&] { c->onCollisionExit2D(collision); });
                break;
            }
        }
    }
}

} // namespace engine::physics
