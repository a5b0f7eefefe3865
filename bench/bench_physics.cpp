// Two stickman-like ragdolls (14 capsule bones hinged to their parents, limbs of one body not
// colliding with each other), a thin trigger in front of each and 50 arrows shot at them, 1,000
// fixed steps: the engine's step (transform sync, Box2D step, pose write-back, the arrows'
// sweeps, contact delivery) against a bare Box2D world holding the same bodies, shapes and
// joints without bullets (so without continuous collision between moving bodies), stepped the
// same way, in the same run.
#include "platform/core/core.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kSteps = 1000;
constexpr int kArrows = 50;
constexpr int kArrowLayer = 10;

/// What an arrow's own behaviour costs the engine to be told about its contacts.
class ArrowStub : public Component {
public:
    int hits = 0;
    void onCollisionEnter2D(const Collision2D&) override { ++hits; }
    void onTriggerEnter2D(Collider2D&) override { ++hits; }
};

struct BoneSpec {
    const char* name;
    int parent;   // index, -1 for the pelvis
    Vec2 pos;     // local to the parent bone
    Vec2 size;    // capsule, vertical
    float lo, hi; // hinge limits
};

const BoneSpec kBones[14] = {
    {"Pelvis", -1, {0, 0}, {24, 30}, 0, 0},        {"Chest", 0, {0, 35}, {26, 40}, -20, 20},
    {"Neck", 1, {0, 30}, {10, 14}, -15, 15},       {"Head", 2, {0, 18}, {26, 28}, -30, 30},
    {"UpperArmL", 1, {-16, 18}, {10, 34}, -90, 90}, {"LowerArmL", 4, {0, -32}, {9, 32}, -120, 0},
    {"HandL", 5, {0, -26}, {9, 12}, -30, 30},      {"UpperArmR", 1, {16, 18}, {10, 34}, -90, 90},
    {"LowerArmR", 7, {0, -32}, {9, 32}, 0, 120},   {"HandR", 8, {0, -26}, {9, 12}, -30, 30},
    {"ThighL", 0, {-8, -28}, {12, 40}, -60, 60},   {"ShinL", 10, {0, -40}, {11, 40}, 0, 120},
    {"ThighR", 0, {8, -28}, {12, 40}, -60, 60},    {"ShinR", 12, {0, -40}, {11, 40}, -120, 0},
};

void buildRagdoll(Vec2 at, float facing) {
    GameObject* root = GameObject::create("Fighter");
    root->transform()->setLocalPosition({at.x, at.y, 0});
    root->transform()->setLocalScale({facing, 1, 1});
    GameObject* bones[14];
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 14; ++i) {
        const BoneSpec& s = kBones[i];
        GameObject* parent = s.parent < 0 ? root : bones[s.parent];
        GameObject* bone = GameObject::create(s.name, parent);
        bone->transform()->setLocalPosition({s.pos.x, s.pos.y, 0});
        bones[i] = bone;
        GameObject* limb = GameObject::create("TTTTTTTT", bone);
        limb->transform()->setLocalPosition({0, -s.size.y * 0.3f, 0});
        auto* cap = limb->addComponent<CapsuleCollider2D>();
        cap->setSize(s.size);
        colliders.push_back(cap);
        bone->addComponent<Rigidbody2D>();
        if (s.parent >= 0) {
            auto* hinge = bone->addComponent<HingeJoint2D>();
            hinge->setConnectedBody(bones[s.parent]->getComponent<Rigidbody2D>());
            hinge->setLimits({s.lo, s.hi});
            hinge->setUseLimits(true);
        }
    }
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) Physics2D::ignoreCollision(*colliders[i], *colliders[j]);
}

void buildScene() {
    World::get().reset();
    Physics2D::ignoreLayerCollision(kArrowLayer, kArrowLayer);
    GameObject* ground = GameObject::create("Ground");
    ground->transform()->setLocalPosition({0, -20, 0});
    ground->addComponent<BoxCollider2D>()->setSize({3000, 40});
    buildRagdoll({-250, 140}, 1);
    buildRagdoll({250, 140}, -1);
    // Thinner than an arrow's step, so only the sweep sees an arrow pass.
    for (float x : {-180.0f, 180.0f}) {
        GameObject* gate = GameObject::create("Gate");
        gate->transform()->setLocalPosition({x, 200, 0});
        auto* box = gate->addComponent<BoxCollider2D>();
        box->setSize({4, 400});
        box->setTrigger(true);
        gate->addComponent<ArrowStub>();
    }
    for (int i = 0; i < kArrows; ++i) {
        GameObject* arrow = GameObject::create("Arrow(Clone)");
        arrow->setLayer(kArrowLayer);
        float side = i % 2 ? 1.0f : -1.0f;
        arrow->transform()->setLocalPosition({side * (-900.0f - 40.0f * (i / 2)), 60.0f + 12.0f * i, 0});
        float angle = (side > 0 ? 0.0f : 180.0f) + (side > 0 ? 1 : -1) * (8.0f + 0.4f * i);
        arrow->transform()->setLocalRotation(math::rotationZ(angle));
        arrow->addComponent<BoxCollider2D>()->setSize({60, 4});
        auto* rb = arrow->addComponent<Rigidbody2D>();
        rb->setBullet(true);
        rb->setVelocity(Vec2(std::cos(angle * math::Deg2Rad), std::sin(angle * math::Deg2Rad)) * 800.0f);
        arrow->addComponent<ArrowStub>();
    }
}

/// A bare copy of the engine's Box2D world as it stands now: same bodies, shapes, joints, none
/// of them a bullet.
std::unique_ptr<b2World> cloneWorld(b2World& src) {
    auto w = std::make_unique<b2World>(src.GetGravity());
    std::unordered_map<b2Body*, b2Body*> map;
    // Box2D keeps its lists newest first: copy oldest first so the copy solves in the same order.
    std::vector<b2Body*> bodies;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) bodies.insert(bodies.begin(), b);
    for (b2Body* b : bodies) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.bullet = false; // the engine's sweeps against Box2D without its continuous solver for bullets
        d.fixedRotation = b->IsFixedRotation();
        d.gravityScale = b->GetGravityScale();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        b2Body* nb = w->CreateBody(&d);
        map[b] = nb;
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(fixtures.begin(), f);
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            // The limbs of one fighter ignore each other: a negative group does that for Box2D.
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (c && c->gameObject()->name() == "TTTTTTTT")
                fd.filter.groupIndex = static_cast<int16>(-1 - c->transform()->root()->gameObject()->instanceId() % 1000);
            if (c && c->gameObject()->layer() == kArrowLayer) fd.filter.groupIndex = -2000; // arrows pass each other
            nb->CreateFixture(&fd);
        }
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) joints.insert(joints.begin(), j);
    for (b2Joint* j : joints) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = map[j->GetBodyA()];
        d.bodyB = map[j->GetBodyB()];
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.collideConnected = j->GetCollideConnected();
        w->CreateJoint(&d);
    }
    return w;
}

void BM_RagdollsAndArrows(benchmark::State& state) {
    physics::registerTypes(TypeRegistry::instance());
    physics::install();
    double engineSeconds = 0, bareSeconds = 0;
    long long steps = 0;
    std::vector<double> ratios; // per iteration: a busy machine slows single runs, not their median
    for (auto _ : state) {
        buildScene();
        auto bare = cloneWorld(physics::PhysicsSystem::get().world());
        float dt = Time::fixedDeltaTime();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) World::get().step(dt); // one fixed step per frame
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) bare->Step(dt, 8, 3);
        auto t2 = std::chrono::steady_clock::now();
        if (std::getenv("BENCH_STATS")) {
            auto stats = [](const char* what, b2World& w) {
                int awake = 0;
                for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
                int touching = 0, sameGroup = 0, staticPairs = 0;
                for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
                    touching += c->IsTouching() ? 1 : 0;
                    int ga = c->GetFixtureA()->GetFilterData().groupIndex, gb = c->GetFixtureB()->GetFilterData().groupIndex;
                    sameGroup += (ga < 0 && ga == gb) ? 1 : 0;
                    staticPairs += (c->GetFixtureA()->GetBody()->GetType() == b2_staticBody || c->GetFixtureB()->GetBody()->GetType() == b2_staticBody) ? 1 : 0;
                }
                std::printf("%s: bodies %d awake %d contacts %d (touching %d, same group %d, with static %d) joints %d\n", what,
                            w.GetBodyCount(), awake, w.GetContactCount(), touching, sameGroup, staticPairs, w.GetJointCount());
            };
            stats("engine", physics::PhysicsSystem::get().world());
            stats("bare", *bare);
        }
        double engine = std::chrono::duration<double>(t1 - t0).count();
        double bareTime = std::chrono::duration<double>(t2 - t1).count();
        engineSeconds += engine;
        bareSeconds += bareTime;
        ratios.push_back(engine / bareTime);
        steps += kSteps;
    }
    std::sort(ratios.begin(), ratios.end());
    double ratio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    World::get().reset();
    double engineUs = engineSeconds / static_cast<double>(steps) * 1e6;
    double bareUs = bareSeconds / static_cast<double>(steps) * 1e6;
    state.counters["engine_us_per_step"] = engineUs;
    state.counters["bare_us_per_step"] = bareUs;
    state.counters["ratio"] = ratio;
    std::printf("engine %.2f us/step, bare Box2D without bullets %.2f us/step, ratio %.3f (median of %zu; limit 1.25)\n",
                engineUs, bareUs, ratio, ratios.size());
}
BENCHMARK(BM_RagdollsAndArrows)->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace
