/*
 * Keeps a Box2D world in step with the engine's components, converting between world units and
 * metres at the border. Settings are read lazily, before the world is first built, and both are
 * dropped in reset(). A joint may arrive before its bodies: it waits in its list and is tried
 * again when a body is added and at the start of each fixed step. A fixed step carries transforms
 * in, runs Box2D, corrects fast bodies, writes poses back and only then delivers the recorded
 * contacts and joint breaks.
 */
#include "platform/physics/physics_system.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::physics {
namespace {

b2BodyType effectiveType(const Rigidbody2D& rb) {
    switch (rb.bodyType()) {
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    default: break;
    }
    // All position axes frozen: held where the transform puts it, as a kinematic body at rest.
    int c = static_cast<int>(rb.constraints());
    // Both of the two lowest bits must be set: a value of 3 or 7 gives a kinematic body, while 1
    // or 2 alone leaves it dynamic.
    return (c & 3) == 3 ? b2_kinematicBody : b2_dynamicBody;
}

} // namespace

std::uint64_t pairKey(int a, int b) {
    // Sorting makes (7, 3) and (3, 7) the same key, 0x0000000300000007. The casts through 32 bits
    // matter for negative ids, whose sign bits would otherwise spill into the upper half.
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

unsigned contactHooksOf(const Component* c) {
    // By registered type rather than by casts: contacts are told every step, and a cast per
    // component per contact came to a good part of the step.
    const TypeInfo* t = c->typeInfo();
    // A component without type information counts as handling everything, so its contacts are
    // reported rather than lost.
    return t ? t->contactHooks() : contact_hooks::All;
}

unsigned contactHooksOn(const GameObject* go) { return go->contactHooks(); }

Rigidbody2D* bodyOn(const GameObject* go) {
    static const TypeInfo* bodyType = nullptr;
    static TypeRegistry* registry = nullptr;
    if (registry != &TypeRegistry::instance() || !bodyType) {
        registry = &TypeRegistry::instance();
        bodyType = &registry->ensure<Rigidbody2D>();
    }
    for (int i = 1; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (c->typeInfo() == bodyType)
            if (auto* rb = static_cast<Rigidbody2D*>(c); rb->inWorld()) return rb;
    }
    return nullptr;
}

// Checks the whole parent chain, because destroying an ancestor takes the component with it even
// while its own flag is unset. Null counts as going.
bool isGoing(const Component* c) {
    if (!c || !c->isAlive() || c->isDestroyPending()) return true;
    for (const GameObject* go = c->gameObject(); go; go = go->parent())
        if (!go->isAlive() || go->isDestroyPending()) return true;
    return false;
}

PhysicsSystem& PhysicsSystem::get() {
    // Lives for the run; the Box2D world inside is rebuilt on every reset.
    static PhysicsSystem* system = new PhysicsSystem();
    static std::unique_ptr<PhysicsSystem> owner(system);
    return *system;
}

// ---------------------------------------------------------------------------------------------
// Settings and world

namespace {

// Outside these the game's canvas no longer fits Box2D's own limits (bodies of about 0.1 to
// 10 m, at most 2 m per step): a tiny scale trips its assertions, a huge one freezes motion.
constexpr double kMinUnitsPerMeter = 1.0;
constexpr double kMaxUnitsPerMeter = 10000.0;
constexpr double kDefaultUnitsPerMeter = 100.0;
// m/s², about a hundred times the earth's; stronger pulls make every step a collision storm.
constexpr double kMaxGravityMetersPerSecond2 = 1000.0;
const Vec2 kDefaultGravity{0.0f, -981.0f};

} // namespace

void PhysicsSystem::readSettings() {
    settingsRead_ = true;
    unitsPerMeter_ = static_cast<float>(kDefaultUnitsPerMeter);
    if (const nlohmann::json* u = ProjectSettings::find("physics.unitsPerMeter")) {
        // Anything that isn't a number becomes 0, which lies below the minimum and so ends in the
        // error branch.
        double value = u->is_number() ? u->get<double>() : 0.0;
        if (std::isfinite(value) && value >= kMinUnitsPerMeter && value <= kMaxUnitsPerMeter)
            unitsPerMeter_ = static_cast<float>(value);
        else
            Log::error(fmt::format("Settings: physics.unitsPerMeter is {}; it must be a number from {} to {} world "
                                   "units per metre; using {}",
                                   u->dump(), kMinUnitsPerMeter, kMaxUnitsPerMeter, kDefaultUnitsPerMeter));
    }
    // The default is in world units and doesn't follow the scale: at 100 units per metre it is
    // 9.81 m/s², at 50 it is 19.62.
    gravity_ = kDefaultGravity;
    if (const nlohmann::json* g = ProjectSettings::find("physics.gravity")) {
        // The limit depends on the scale read above, so the scale has to come first; at 100 units
        // per metre it is 100000 units/s².
        const double limit = kMaxGravityMetersPerSecond2 * unitsPerMeter_;
        auto component = [&](size_t i) {
            return (*g)[i].is_number() ? (*g)[i].get<double>() : std::numeric_limits<double>::quiet_NaN();
        };
        bool ok = g->is_array() && g->size() == 2;
        double x = ok ? component(0) : 0.0, y = ok ? component(1) : 0.0;
        ok = ok && std::isfinite(x) && std::isfinite(y) && std::hypot(x, y) <= limit;
        if (ok) gravity_ = {static_cast<float>(x), static_cast<float>(y)};
        else
            Log::error(fmt::format("Settings: physics.gravity is {}; it must be [x, y] in world units/s², at most "
                                   "{} long at this scale; using [0, -981]",
                                   g->dump(), limit));
    }
    if (const nlohmann::json* q = ProjectSettings::find("physics.queriesHitTriggers"); q && !q->is_boolean())
        Log::error("Settings: physics.queriesHitTriggers is " + q->dump() + "; it must be true or false; using true");
    queriesHitTriggers_ = ProjectSettings::getBool("physics.queriesHitTriggers", true);
    for (auto& m : layerMasks_) m = 0xFFFFFFFFu;
    if (const nlohmann::json* cm = ProjectSettings::find("collisionMatrix")) {
        if (!cm->is_array() || cm->size() > 32) {
            Log::error("Settings: collisionMatrix must be an array of up to 32 layer masks; every layer collides");
        } else {
            for (size_t i = 0; i < cm->size(); ++i) {
                const auto& v = (*cm)[i];
                // A mask is 32 bits, written signed (-1 = every layer) or unsigned.
                bool fits = v.is_number_integer() &&
                            (v.is_number_unsigned() ? v.get<unsigned long long>() <= 0xFFFFFFFFull
                                                    : v.get<long long>() >= INT32_MIN);
                // The conversion wraps modulo 2^32, so -1 becomes 0xFFFFFFFF and -2 clears only
                // the lowest bit.
                if (fits) layerMasks_[i] = static_cast<std::uint32_t>(v.get<long long>());
                else
                    Log::error("Settings: collisionMatrix[" + std::to_string(i) +
                               "] is not a 32-bit layer mask; layer collides with all");
            }
        }
    }
}

void PhysicsSystem::ensureSettings() {
    if (!settingsRead_) readSettings();
}

b2World& PhysicsSystem::world() {
    if (!world_) {
        ensureSettings();
        // Box2D works in metres: a gravity of -981 at 100 units per metre is passed as -9.81.
        world_ = std::make_unique<b2World>(b2Vec2(gravity_.x / unitsPerMeter_, gravity_.y / unitsPerMeter_));
        world_->SetContactListener(this);
        world_->SetContactFilter(this);
        world_->SetDestructionListener(this);
    }
    return *world_;
}

float PhysicsSystem::unitsPerMeter() {
    ensureSettings();
    return unitsPerMeter_;
}

Vec2 PhysicsSystem::gravity() {
    ensureSettings();
    return gravity_;
}

void PhysicsSystem::setGravity(Vec2 g) {
    // Read first, or the lazy read on a later call would overwrite the value set here.
    ensureSettings();
    gravity_ = g;
    if (world_) world_->SetGravity(b2Vec2(g.x / unitsPerMeter_, g.y / unitsPerMeter_));
}

bool PhysicsSystem::queriesHitTriggers() {
    ensureSettings();
    return queriesHitTriggers_;
}

void PhysicsSystem::setQueriesHitTriggers(bool hit) {
    ensureSettings();
    queriesHitTriggers_ = hit;
}

b2Body* PhysicsSystem::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world().CreateBody(&def);
    }
    return ground_;
}

void PhysicsSystem::sceneUnloading() {
    records_.clear();
    brokenJoints_.clear();
    pointerTarget.reset();
}

void PhysicsSystem::reset() {
    // Every component has left through onDisable by now; whatever is left is dropped with the world.
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->registered_ = false;
        c->builtTrigger_ = false;
    }
    for (Joint2D* j : joints_) {
        j->joint_ = nullptr;
        j->registered_ = false;
    }
    bodies_.clear();
    colliders_.clear();
    pendingAttach_.clear();
    joints_.clear();
    ignoredPairs_.clear();
    ignorePartners_.clear();
    records_.clear();
    hooksFresh_ = false;
    touching_.clear();
    enteredThisStep_.clear();
    exitedThisStep_.clear();
    brokenJoints_.clear();
    sweepBullets_.clear();
    sweepCandidates_.clear();
    triggers_.clear();
    pointerTarget.reset();
    ground_ = nullptr;
    // Frees all bodies, fixtures and joints at once, which is why the pointers to them were
    // cleared above.
    world_.reset();
    // The next use reads the settings again, so values set at run time, such as by setGravity(),
    // end here.
    settingsRead_ = false;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsSystem::addBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    b2World& w = world();
    float m = metersPerUnit();
    Frame2D f = frameOf(*rb.transform());
    b2BodyDef def;
    def.type = effectiveType(rb);
    // A transform at x = 250 lands at 2.5 m with 100 units per metre; the angle needs no
    // conversion.
    def.position.Set(f.position.x * m, f.position.y * m);
    def.angle = f.angle;
    def.enabled = rb.simulated();
    def.bullet = false; // the engine decides per step (see chooseContinuousSolver)
    def.fixedRotation = rb.freezeRotation();
    def.gravityScale = rb.gravityScale();
    def.linearDamping = rb.linearDrag();
    def.angularDamping = rb.angularDrag();
    if (def.type == b2_dynamicBody) {
        def.linearVelocity.Set(rb.pendingVelocity_.x * m, rb.pendingVelocity_.y * m);
        def.angularVelocity = rb.pendingAngularVelocity_;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = w.CreateBody(&def);
    rb.syncedPosition_ = f.position;
    rb.syncedAngle_ = f.angle;
    rb.syncedScale_ = f.scale;
    rb.poseStamp_ = 0;
    rb.chainMoved_ = true;
    bodies_.push_back(&rb);
    bodiesUnsorted_ = true;

    // Colliders below that now belong to this body move over to it.
    GameObject* go = rb.gameObject();
    // Only colliders whose nearest body is now this one move, so those under a body further down
    // keep theirs. They are collected first so that no loop over colliders_ is running during
    // detach and attach.
    std::vector<Collider2D*> claim;
    for (Collider2D* c : colliders_)
        if (c->attachedRaw_ != &rb && c->gameObject()->isChildOf(go) && nearestBody(*c) == &rb) claim.push_back(c);
    for (Collider2D* c : claim) {
        detach(*c);
        attach(*c);
    }
    for (Joint2D* j : joints_)
        if (!j->joint_) tryCreateJoint(*j);
    // Comes after the colliders have moved over, because their shapes determine how the mass is
    // spread.
    refreshMass(rb);
}

void PhysicsSystem::removeBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Keep the motion so that a body switched off and on again carries on.
    float u = unitsPerMeter();
    b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.pendingVelocity_ = {v.x * u, v.y * u};
    rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity();
    std::vector<Collider2D*> orphans;
    for (Collider2D* c : colliders_)
        if (c->attachedRaw_ == &rb) orphans.push_back(c);
    for (Collider2D* c : orphans) {
        // Has to happen before DestroyBody, which would free the fixtures the collider still
        // points to.
        detach(*c);
        c->needsAttach_ = true;
        pendingAttach_.push_back(c);
    }
    b2Body* body = rb.body_;
    rb.body_ = nullptr;
    world().DestroyBody(body); // its joints go too (SayGoodbye puts them back to pending)
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    // The bodies below it find the next body up at the next sort, and meanwhile point at none.
    for (Rigidbody2D* other : bodies_)
        if (other->parentBody_ == &rb) other->parentBody_ = nullptr;
    bodiesUnsorted_ = true;
}

void PhysicsSystem::applyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    b2BodyType type = effectiveType(rb);
    if (b->GetType() != type) {
        b->SetType(type);
        // Box2D keeps moving a kinematic body at its last velocity, so a dynamic body switched in
        // mid-flight would drift on.
        if (type != b2_dynamicBody) {
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0);
        }
    }
    if (b->IsEnabled() != rb.simulated()) b->SetEnabled(rb.simulated());
    if (b->IsFixedRotation() != rb.freezeRotation()) b->SetFixedRotation(rb.freezeRotation());
    b->SetGravityScale(rb.gravityScale());
    b->SetLinearDamping(rb.linearDrag());
    b->SetAngularDamping(rb.angularDrag());
    // Last, since SetType and SetFixedRotation recompute the mass from the shapes and would undo
    // rb.mass_.
    refreshMass(rb);
}

void PhysicsSystem::refreshMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody || !(rb.mass_ > 0)) return;
    // Starts from the mass and inertia the shapes give by density, then scales both to the wanted
    // mass. With shapes of 2 kg, inertia 0.5 and a mass_ of 6, k is 3 and the inertia becomes 1.5.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float k = md.mass > 0 ? rb.mass_ / md.mass : 1.0f;
    md.I *= k;
    md.mass = rb.mass_;
    if (md.I <= 0 && !b->IsFixedRotation()) md.I = rb.mass_ * 0.01f; // a body without shapes still turns
    b->SetMassData(&md);
}

void PhysicsSystem::sortBodies() {
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyAt;
    for (Rigidbody2D* rb : bodies_) bodyAt.try_emplace(rb->gameObject(), rb);
    for (Rigidbody2D* rb : bodies_) {
        int depth = 0;
        rb->parentBody_ = nullptr;
        rb->bodyPath_.clear();
        // The climb goes on to the root to count the depth, but the path ends at the first body.
        // Take a root with child A, grandchild B and below it C, with bodies on A and C: C gets
        // depth 3, parent body A and a path holding only B. With no body above, the path holds
        // every ancestor.
        for (GameObject* p = rb->gameObject()->parent(); p; p = p->parent()) {
            ++depth;
            if (rb->parentBody_) continue;
            if (auto it = bodyAt.find(p); it != bodyAt.end()) rb->parentBody_ = it->second;
            else rb->bodyPath_.push_back(p);
        }
        rb->depth_ = depth;
        rb->sortedParent_ = rb->gameObject()->parent();
    }
    // An ancestor has a smaller depth, so a body comes after the one it hangs from; equal depths
    // keep their order.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    bodiesUnsorted_ = false;
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsSystem::addJoint(Joint2D& j) {
    if (j.registered_) return;
    j.registered_ = true;
    joints_.push_back(&j);
    tryCreateJoint(j);
}

void PhysicsSystem::removeJoint(Joint2D& j) {
    if (!j.registered_) return;
    if (j.joint_ && world_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.registered_ = false;
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}

void PhysicsSystem::recreateJoint(Joint2D& j) {
    if (!j.registered_) return;
    if (j.joint_ && world_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    // A broken joint is not revived here, as tryCreateJoint() turns it away.
    tryCreateJoint(j);
}

void PhysicsSystem::tryCreateJoint(Joint2D& j) {
    if (j.joint_ || j.broken_ || !j.registered_) return;
    Rigidbody2D* own = j.attachedRigidbody();
    if (!own || !own->body_) return;
    b2Body* other;
    if (Rigidbody2D* cb = j.connectedBody()) {
        if (!cb->body_ || cb == own) return;
        other = cb->body_;
    } else {
        // A connected body that was destroyed is not the same as none being set: the joint then
        // stays unbuilt instead of pinning its body to the ground.
        if (j.connectedBody_.wasSetButDestroyed()) return;
        other = groundBody();
    }
    j.joint_ = j.createJoint(own->body_, other);
    if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
}

// Box2D calls this only for joints that fall with a body, not for DestroyJoint(), so code that
// destroys a joint itself must clear joint_ too.
void PhysicsSystem::SayGoodbye(b2Joint* joint) {
    // A body went and took this joint with it: the component waits for its bodies again.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void PhysicsSystem::SayGoodbye(b2Fixture*) {
    // Colliders drop their fixtures before their body goes; nothing to do here.
}

void PhysicsSystem::checkJointBreaks(float dt) {
    // A zero step would make invDt infinite; the negated test turns NaN away too.
    if (!(dt > 0)) return;
    float u = unitsPerMeter();
    float invDt = 1.0f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_) continue;
        b2Vec2 f = j->joint_->GetReactionForce(invDt);
        float t = j->joint_->GetReactionTorque(invDt);
        j->lastReactionForce_ = {f.x * u, f.y * u};
        // Torque contains length squared, hence the factor twice: 2 N·m becomes 20000 at 100 units
        // per metre.
        j->lastReactionTorque_ = t * u * u;
        // An infinite threshold means unbreakable, and a force equal to the threshold still holds.
        bool forceExceeded = j->breakForce_ < math::Infinity && glm::length(j->lastReactionForce_) > j->breakForce_;
        bool torqueExceeded = j->breakTorque_ < math::Infinity && std::fabs(j->lastReactionTorque_) > j->breakTorque_;
        if (forceExceeded || torqueExceeded) {
            world_->DestroyJoint(j->joint_);
            j->joint_ = nullptr;
            // Keeps tryCreateJoint() from building it again at the next step.
            j->broken_ = true;
            brokenJoints_.emplace_back(j);
        }
    }
}

void PhysicsSystem::fixedStep() {
    b2World& w = world();
    float dt = Time::fixedDeltaTime();
    for (Joint2D* j : joints_)
        if (!j->joint_ && !j->broken_) tryCreateJoint(*j);
    syncBodiesIn(dt);
    syncCollidersIn();
    // Cleared after the sync and before Step, so that they describe this step alone.
    enteredThisStep_.clear();
    exitedThisStep_.clear();
    rememberSweepStarts();
    chooseContinuousSolver(dt);
    stepping_ = true;
    w.Step(dt, 8, 3);
    stepping_ = false;
    // Before the write-back, so that a body put back to its first touch reaches its transform with
    // the corrected pose.
    sweepFreeBodiesThroughMovers();
    writeBodiesBack();
    sweepBulletsThroughTriggers(); // after the step's own enters and exits, before the stays
    collectStays();
    // Reaction forces come from the impulses of the step just solved, so this has to follow Step.
    checkJointBreaks(dt);
    hooksFresh_ = false; // the handlers may add and remove components
    deliver();
}

} // namespace engine::physics
