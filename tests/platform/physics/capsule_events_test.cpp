// A capsule is one collider made of three shapes: whatever touches it hears about the collider,
// not the shapes. One enter when the first shape touches, one stay per step while any touches
// (with the points of all of them), one exit when the last lets go.
#include "physics_test.h"

using namespace engine;

namespace {

/// Counts callbacks per kind and remembers the step each stay came in.
class PairCounter : public Component {
public:
    int enters = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    std::vector<long long> stayFrames;
    std::vector<long long> triggerStayFrames;
    int lastStayPoints = 0;
    Vec2 lastStayNormal{0, 0};

    void onCollisionEnter2D(const Collision2D&) override { ++enters; }
    void onCollisionStay2D(const Collision2D& c) override {
        stayFrames.push_back(Time::frameCount());
        lastStayPoints = c.contactCount();
        if (c.contactCount() > 0) lastStayNormal = c.getContact(0).normal;
    }
    void onCollisionExit2D(const Collision2D&) override { ++exits; }
    void onTriggerEnter2D(Collider2D&) override { ++triggerEnters; }
    void onTriggerStay2D(Collider2D&) override { triggerStayFrames.push_back(Time::frameCount()); }
    void onTriggerExit2D(Collider2D&) override { ++triggerExits; }

    /// No step delivered two stays for the same pair.
    static bool oncePerStep(const std::vector<long long>& frames) {
        for (size_t i = 1; i < frames.size(); ++i)
            if (frames[i] == frames[i - 1]) return false;
        return true;
    }
};

class CapsuleEvents : public physicstest::PhysicsTest {
protected:
    static CapsuleCollider2D* capsule(GameObject* go, Vec2 size, CapsuleDirection2D dir) {
        auto* c = go->addComponent<CapsuleCollider2D>();
        c->setSize(size);
        c->setDirection(dir);
        return c;
    }
};

TEST_F(CapsuleEvents, LyingCapsuleOnBoxGetsOneEnterStaysAndOneExit) {
    GameObject* ground = object("Ground", {0, 0});
    box(ground, {400, 20});
    auto* groundCounter = ground->addComponent<PairCounter>();

    // Tilted, it lands on one end circle, then tips over onto its box and the other circle:
    // the shapes start and stop touching at different steps.
    GameObject* go = object("Capsule", {0, 40});
    go->transform()->setRotation(math::rotationZ(12.0f));
    capsule(go, {60, 10}, CapsuleDirection2D::Horizontal);
    Rigidbody2D* rb = body(go);
    auto* counter = go->addComponent<PairCounter>();

    steps(60);
    ASSERT_EQ(counter->enters, 1);
    EXPECT_EQ(groundCounter->enters, 1);
    EXPECT_EQ(counter->exits, 0);
    EXPECT_NEAR(rb->position().y, 15.0f, 2.0f); // plus the polygon skins

    // At rest every step brings exactly one stay, the points of the touching shapes merged
    // into one record.
    size_t before = counter->stayFrames.size();
    steps(10);
    EXPECT_EQ(counter->stayFrames.size(), before + 10);
    EXPECT_EQ(groundCounter->stayFrames.size(), counter->stayFrames.size());
    EXPECT_TRUE(PairCounter::oncePerStep(counter->stayFrames));
    EXPECT_TRUE(PairCounter::oncePerStep(groundCounter->stayFrames));
    EXPECT_GE(counter->lastStayPoints, 2);
    EXPECT_LE(counter->lastStayPoints, 8);
    EXPECT_NEAR(counter->lastStayNormal.y, 1.0f, 1e-3f);        // from the ground up into the capsule
    EXPECT_NEAR(groundCounter->lastStayNormal.y, -1.0f, 1e-3f); // from the capsule down into the ground

    rb->setRotation(0);
    rb->setPosition({0, 200});
    steps(3);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(groundCounter->exits, 1);
    EXPECT_EQ(counter->enters, 1);
    size_t stays = counter->stayFrames.size();
    steps(3);
    EXPECT_EQ(counter->stayFrames.size(), stays);
}

TEST_F(CapsuleEvents, DisablingTouchingCapsuleExitsOnceAndDestroyingItIsSilent) {
    for (bool destroyIt : {false, true}) {
        SCOPED_TRACE(destroyIt ? "destroyed" : "disabled");
        World::get().reset();
        GameObject* ground = object("Ground", {0, 0});
        box(ground, {400, 20});
        auto* groundCounter = ground->addComponent<PairCounter>();
        GameObject* go = object("Capsule", {0, 20});
        CapsuleCollider2D* cap = capsule(go, {60, 10}, CapsuleDirection2D::Horizontal);
        body(go)->setFreezeRotation(true);
        steps(30);
        ASSERT_EQ(groundCounter->enters, 1);
        if (destroyIt) engine::destroy(go);
        else cap->setEnabled(false);
        steps(3);
        EXPECT_EQ(groundCounter->exits, destroyIt ? 0 : 1);
        if (!destroyIt) {
            // Back in the world, the pair starts over with a single enter.
            cap->setEnabled(true);
            steps(3);
            EXPECT_EQ(groundCounter->enters, 2);
        }
    }
}

TEST_F(CapsuleEvents, CapsuleCrossingTriggerSlowlyGetsOneEnterAndOneExit) {
    struct Case {
        const char* name;
        CapsuleDirection2D direction;
        Vec2 size;
        bool bullet;
    };
    const Case cases[] = {
        {"lengthwise", CapsuleDirection2D::Horizontal, {60, 10}, false},
        {"lengthwise bullet", CapsuleDirection2D::Horizontal, {60, 10}, true},
        {"crosswise", CapsuleDirection2D::Vertical, {10, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        GameObject* gate = object("Gate", {0, 0});
        box(gate, {20, 200})->setTrigger(true);
        auto* gateCounter = gate->addComponent<PairCounter>();

        GameObject* go = object("Capsule", {-80, 0});
        capsule(go, c.size, c.direction);
        Rigidbody2D* rb = body(go);
        rb->setGravityScale(0);
        rb->setBullet(c.bullet);
        rb->setVelocity({120, 0}); // 2 units a step: each shape enters and leaves on its own step
        auto* counter = go->addComponent<PairCounter>();

        steps(40);
        EXPECT_EQ(counter->triggerEnters, 1);
        EXPECT_EQ(counter->triggerExits, 0);
        steps(60);
        EXPECT_GT(rb->position().x, 60.0f);
        EXPECT_EQ(counter->triggerEnters, 1);
        EXPECT_EQ(counter->triggerExits, 1);
        EXPECT_EQ(gateCounter->triggerEnters, 1);
        EXPECT_EQ(gateCounter->triggerExits, 1);
        EXPECT_FALSE(counter->triggerStayFrames.empty());
        EXPECT_TRUE(PairCounter::oncePerStep(counter->triggerStayFrames));
        EXPECT_TRUE(PairCounter::oncePerStep(gateCounter->triggerStayFrames));
        EXPECT_EQ(counter->triggerStayFrames.size(), gateCounter->triggerStayFrames.size());
    }
}

} // namespace
