#include "platform/physics/physics_system.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/time.h"
#include "platform/core/rect_transform.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_builder.h"

#include <algorithm>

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
    return (c & 3) == 3 ? b2_kinematicBody : b2_dynamicBody;
}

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

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

/// The object's body in the world, found by registered type (no casts on the per-step paths).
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

} // namespace

std::uint64_t pairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

bool isCallbackReceiver(const Component* c) {
    // By registered type rather than by casts: contacts are told every step, and a cast per
    // component per contact came to a good part of the step.
    static TypeRegistry* registry = nullptr;
    static const TypeInfo* silent[4] = {};
    if (registry != &TypeRegistry::instance() || !silent[0]) {
        registry = &TypeRegistry::instance();
        silent[0] = &registry->ensure<Transform>();
        silent[1] = &registry->ensure<Collider2D>();
        silent[2] = &registry->ensure<Rigidbody2D>();
        silent[3] = &registry->ensure<Joint2D>();
    }
    for (const TypeInfo* t = c->typeInfo(); t; t = t->base())
        for (const TypeInfo* s : silent)
            if (t == s) return false;
    return true;
}

bool hasCallbackReceivers(const GameObject* go) {
    for (int i = 1; i < go->componentCount(); ++i) // the first one is always the transform
        if (isCallbackReceiver(go->componentAt(i))) return true;
    return false;
}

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

void PhysicsSystem::readSettings() {
    settingsRead_ = true;
    double u = ProjectSettings::getNumber("physics.unitsPerMeter", 100.0);
    if (!(u > 0) || !std::isfinite(u)) {
        Log::error("Settings: physics.unitsPerMeter must be a positive number; using 100");
        u = 100.0;
    }
    unitsPerMeter_ = static_cast<float>(u);
    gravity_ = {0, -981.0f};
    if (const nlohmann::json* g = ProjectSettings::find("physics.gravity")) {
        if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
            gravity_ = {(*g)[0].get<float>(), (*g)[1].get<float>()};
        else
            Log::error("Settings: physics.gravity must be [x, y] in units/s²; using [0, -981]");
    }
    queriesHitTriggers_ = ProjectSettings::getBool("physics.queriesHitTriggers", true);
    for (auto& m : layerMasks_) m = 0xFFFFFFFFu;
    if (const nlohmann::json* cm = ProjectSettings::find("collisionMatrix")) {
        if (!cm->is_array() || cm->size() > 32) {
            Log::error("Settings: collisionMatrix must be an array of up to 32 layer masks; every layer collides");
        } else {
            for (size_t i = 0; i < cm->size(); ++i) {
                const auto& v = (*cm)[i];
                if (v.is_number_integer()) layerMasks_[i] = static_cast<std::uint32_t>(v.get<long long>());
                else Log::error("Settings: collisionMatrix[" + std::to_string(i) + "] is not an integer; layer collides with all");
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
    touching_.clear();
    enteredThisStep_.clear();
    exitedThisStep_.clear();
    brokenJoints_.clear();
    sweepBullets_.clear();
    sweepCandidates_.clear();
    triggerColliders_ = 0;
    pointerTarget.reset();
    ground_ = nullptr;
    world_.reset();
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
    bodies_.push_back(&rb);
    bodiesUnsorted_ = true;

    // Colliders below that now belong to this body move over to it.
    GameObject* go = rb.gameObject();
    std::vector<Collider2D*> claim;
    for (Collider2D* c : colliders_)
        if (c->attachedRaw_ != &rb && c->gameObject()->isChildOf(go) && nearestBody(*c) == &rb) claim.push_back(c);
    for (Collider2D* c : claim) {
        detach(*c);
        attach(*c);
    }
    for (Joint2D* j : joints_)
        if (!j->joint_) tryCreateJoint(*j);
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
        detach(*c);
        c->needsAttach_ = true;
        pendingAttach_.push_back(c);
    }
    b2Body* body = rb.body_;
    rb.body_ = nullptr;
    world().DestroyBody(body); // its joints go too (SayGoodbye puts them back to pending)
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
}

void PhysicsSystem::applyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    b2BodyType type = effectiveType(rb);
    if (b->GetType() != type) {
        b->SetType(type);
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
    refreshMass(rb);
}

void PhysicsSystem::refreshMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody || !(rb.mass_ > 0)) return;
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
        for (GameObject* p = rb->gameObject()->parent(); p; p = p->parent()) {
            ++depth;
            if (rb->parentBody_) continue;
            if (auto it = bodyAt.find(p); it != bodyAt.end()) rb->parentBody_ = it->second;
            else rb->bodyPath_.push_back(p);
        }
        rb->depth_ = depth;
        rb->sortedParent_ = rb->gameObject()->parent();
    }
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    bodiesUnsorted_ = false;
}

// ---------------------------------------------------------------------------------------------
// Colliders

Rigidbody2D* PhysicsSystem::nearestBody(const Collider2D& c) const {
    for (GameObject* go = c.gameObject(); go; go = go->parent())
        if (Rigidbody2D* rb = bodyOn(go)) return rb;
    return nullptr;
}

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
    if (!c.registered_ || !c.fixtures_.empty() || c.ownBody_) return;
    b2World& w = world();
    Rigidbody2D* rb = nearestBody(c);
    c.path_.clear();
    GameObject* stop = rb ? rb->gameObject() : nullptr;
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
    c.builtTrigger_ = c.isTrigger() && !c.fixtures_.empty();
    if (c.builtTrigger_) ++triggerColliders_;
    if (rb) refreshMass(*rb);
}

void PhysicsSystem::detach(Collider2D& c) {
    b2Body* body = c.ownBody_ ? c.ownBody_ : (c.attachedRaw_ ? c.attachedRaw_->body_ : nullptr);
    std::vector<b2Fixture*> fixtures;
    fixtures.swap(c.fixtures_);
    if (body && world_) {
        if (c.ownBody_) {
            world_->DestroyBody(c.ownBody_); // fixtures go with it
        } else {
            for (b2Fixture* f : fixtures) body->DestroyFixture(f);
        }
    }
    c.ownBody_ = nullptr;
    if (c.builtTrigger_) --triggerColliders_;
    c.builtTrigger_ = false;
    forgetTouches(c); // its exits were recorded as the fixtures went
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
    pendingAttach_.erase(std::remove(pendingAttach_.begin(), pendingAttach_.end(), &c), pendingAttach_.end());
}

void PhysicsSystem::rebuildCollider(Collider2D& c) {
    if (!c.registered_) return;
    detach(c);
    attach(c);
}

void PhysicsSystem::refreshMaterial(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) {
        f->SetFriction(c.friction());
        f->SetRestitution(c.bounciness());
    }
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
    return go == stop;
}

// ---------------------------------------------------------------------------------------------
// Filtering

bool PhysicsSystem::layersCollide(int l1, int l2) {
    ensureSettings();
    l1 &= 31;
    l2 &= 31;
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
    for (int j = 0; j < 32; ++j) {
        if ((mask >> j) & 1u) layerMasks_[j] |= 1u << layer;
        else layerMasks_[j] &= ~(1u << layer);
    }
    for (Collider2D* c : colliders_) refilter(*c);
}

void PhysicsSystem::setIgnore(const Collider2D& a, const Collider2D& b, bool ignore) {
    std::uint64_t key = pairKey(a.instanceId(), b.instanceId());
    if (ignore) {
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
    if (!layersCollide(a->builtLayer_, b->builtLayer_)) return false;
    return !isIgnored(*a, *b);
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
        if (j.connectedBody_.wasSetButDestroyed()) return;
        other = groundBody();
    }
    j.joint_ = j.createJoint(own->body_, other);
    if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
}

void PhysicsSystem::SayGoodbye(b2Joint* joint) {
    // A body went and took this joint with it: the component waits for its bodies again.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void PhysicsSystem::SayGoodbye(b2Fixture*) {
    // Colliders drop their fixtures before their body goes; nothing to do here.
}

void PhysicsSystem::checkJointBreaks(float dt) {
    if (!(dt > 0)) return;
    float u = unitsPerMeter();
    float invDt = 1.0f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_) continue;
        b2Vec2 f = j->joint_->GetReactionForce(invDt);
        float t = j->joint_->GetReactionTorque(invDt);
        j->lastReactionForce_ = {f.x * u, f.y * u};
        j->lastReactionTorque_ = t * u * u;
        bool forceExceeded = j->breakForce_ < math::Infinity && glm::length(j->lastReactionForce_) > j->breakForce_;
        bool torqueExceeded = j->breakTorque_ < math::Infinity && std::fabs(j->lastReactionTorque_) > j->breakTorque_;
        if (forceExceeded || torqueExceeded) {
            world_->DestroyJoint(j->joint_);
            j->joint_ = nullptr;
            j->broken_ = true;
            brokenJoints_.emplace_back(j);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The step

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
const RectTransform* asRect(const Transform* t) {
    static const TypeInfo* rectType = nullptr;
    static TypeRegistry* registry = nullptr;
    if (registry != &TypeRegistry::instance() || !rectType) {
        registry = &TypeRegistry::instance();
        rectType = &registry->ensure<RectTransform>();
    }
    return t->typeInfo() == rectType ? static_cast<const RectTransform*>(t) : nullptr;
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
        if (b->GetType() == b2_kinematicBody && (rb->hasMoveTarget_ || rb->hasMoveRotation_)) {
            Vec2 target = rb->hasMoveTarget_ ? rb->moveTarget_ : rb->syncedPosition_;
            float angle = rb->hasMoveRotation_ ? rb->moveRotation_ : rb->syncedAngle_;
            Vec2 v = (target - rb->syncedPosition_) / dt;
            b->SetLinearVelocity(b2Vec2(v.x * m, v.y * m));
            b->SetAngularVelocity(wrapAngle(angle - rb->syncedAngle_) / dt);
        } else if (b->GetType() == b2_kinematicBody && (static_cast<int>(rb->constraints_) & 3) == 3 &&
                   rb->bodyType_ == RigidbodyType2D::Dynamic) {
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0);
        } else if (b->GetType() == b2_dynamicBody) {
            int c = static_cast<int>(rb->constraints_);
            if (c & 1 || c & 2) {
                b2Vec2 v = b->GetLinearVelocity();
                b->SetLinearVelocity(b2Vec2(c & 1 ? 0.0f : v.x, c & 2 ? 0.0f : v.y));
            }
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
    for (Collider2D* c : colliders_) {
        if (!attachmentStillValid(*c) ||
            (c->ownBody_ && nearestBody(*c) != nullptr)) { // re-parented: find its body again
            detach(*c);
            attach(*c);
            continue;
        }
        int layer = c->gameObject()->layer();
        if (layer != c->builtLayer_) {
            c->builtLayer_ = layer;
            refilter(*c);
        }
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
        } else if (Rigidbody2D* rb = c->attachedRaw_; rb && rb->stepWorldStamp_ == syncStamp_ && c->path_.size() <= 32) {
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
}

void PhysicsSystem::writeBodiesBack() {
    float u = unitsPerMeter();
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
        b2Vec2 p = b->GetPosition();
        Vec2 pos{p.x * u, p.y * u};
        float angle = b->GetAngle();
        // A body carried by a parent body that was just written must be written too, or its
        // transform would read as moved by someone else.
        bool parentWritten = false;
        if (rb->depth_ > 0) {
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
        Affine2D P = parent ? worldAffine(*parent, &parentSign) : Affine2D{};
        Vec2 local = P.inverse().apply(pos);
        Vec3 lp = t->localPosition();
        t->setLocalPosition({local.x, local.y, lp.z});
        float ownSign = parentSign * (t->localScale().x < 0 ? -1.0f : 1.0f);
        Frame2D cur = decompose(P * localAffine(*t), ownSign);
        float delta = wrapAngle(angle - cur.angle);
        if (std::fabs(delta) > 1e-7f) {
            float turn = P.det() < 0 ? -delta : delta;
            t->setLocalRotation(t->localRotation() * math::rotationZ(turn * math::Rad2Deg));
        }
        rb->syncedPosition_ = pos;
        rb->syncedAngle_ = angle;
        rb->written_ = true;
    }
}

void PhysicsSystem::fixedStep() {
    b2World& w = world();
    float dt = Time::fixedDeltaTime();
    for (Joint2D* j : joints_)
        if (!j->joint_ && !j->broken_) tryCreateJoint(*j);
    syncBodiesIn(dt);
    syncCollidersIn();
    enteredThisStep_.clear();
    exitedThisStep_.clear();
    chooseContinuousSolver(dt);
    rememberSweepStarts();
    stepping_ = true;
    w.Step(dt, 8, 3);
    stepping_ = false;
    writeBodiesBack();
    sweepBulletsThroughTriggers(); // after the step's own enters and exits, before the stays
    collectStays();
    checkJointBreaks(dt);
    deliver();
}

} // namespace engine::physics
