// Fast thin arrows against thin targets: a static wall, a heavy free body and a trigger, each
// thinner than one step of the arrow, with arrows flying aligned with their path or tumbling.
// None may pass a solid target, and every arrow is told exactly once.
#include "physics_test.h"

#include <random>

using namespace engine;
using physicstest::ContactCounter;

namespace {

constexpr int kArrows = 200;
constexpr float kSpeed = 3000;  // 60 units a step
constexpr int kArrowLayer = 11; // arrows pass each other

enum class Target { StaticWall, HeavyBody, Trigger };

std::string caseName(Target t, bool tumbling) {
    const char* names[] = {"StaticWall", "HeavyBody", "Trigger"};
    return std::string(names[static_cast<int>(t)]) + (tumbling ? "Tumbling" : "Aligned");
}

class Tunnelling : public physicstest::PhysicsTest, public ::testing::WithParamInterface<std::tuple<Target, bool>> {};

TEST_P(Tunnelling, NoArrowPassesAndEachIsToldOnce) {
    const auto [kind, tumbling] = GetParam();
    Physics2D::ignoreLayerCollision(kArrowLayer, kArrowLayer, true);

    GameObject* target = object("Target", {0, 0});
    BoxCollider2D* targetBox = box(target, {kind == Target::Trigger ? 1.0f : 10.0f, 8000});
    targetBox->setTrigger(kind == Target::Trigger);
    if (kind == Target::HeavyBody) {
        targetBox->setDensity(200);
        body(target)->setGravityScale(0);
    }
    auto* targetCounter = target->addComponent<ContactCounter>();

    std::mt19937 rng(kind == Target::HeavyBody ? 7u : 3u);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Ref<GameObject>> arrows;
    std::vector<ContactCounter*> counters;
    for (int i = 0; i < kArrows; ++i) {
        float heading = (unit(rng) * 40 - 20) * math::Deg2Rad;
        bool leftwards = i % 2 == 1;
        if (leftwards) heading = 3.14159265f - heading;
        // Spread over one step's travel, so every phase against the target occurs.
        float startX = (leftwards ? 1.0f : -1.0f) * (200 + 60 * unit(rng));
        GameObject* a = object("Arrow", {startX, -3000 + 30.0f * i});
        a->setLayer(kArrowLayer);
        float facing = tumbling ? unit(rng) * 360 : heading * math::Rad2Deg;
        a->transform()->setRotation(math::rotationZ(facing));
        box(a, {60, 6});
        Rigidbody2D* rb = body(a);
        rb->setBullet(true);
        rb->setGravityScale(0);
        rb->setVelocity(Vec2(std::cos(heading), std::sin(heading)) * kSpeed);
        if (tumbling) rb->setAngularVelocity(unit(rng) * 1440 - 720);
        auto* counter = a->addComponent<ContactCounter>();
        // A solid hit ends the flight, as a real arrow sticks.
        counter->onEnter = [](ContactCounter& self, const Collision2D&) {
            self.getComponent<Rigidbody2D>()->setSimulated(false);
        };
        arrows.emplace_back(a);
        counters.push_back(counter);
    }
    steps(20);

    const float face = target->transform()->position().x;
    int passed = 0, wrongCount = 0;
    for (int i = 0; i < kArrows; ++i) {
        ASSERT_TRUE(arrows[i]);
        float x = arrows[i]->transform()->position().x;
        bool leftwards = i % 2 == 1;
        bool beyond = leftwards ? x < face - 40 : x > face + 40;
        if (kind == Target::Trigger) {
            if (!beyond) ++passed; // through a trigger they must all go
            if (counters[i]->triggerEnters != 1 || counters[i]->triggerExits != 1) ++wrongCount;
        } else {
            if (beyond) ++passed;
            if (counters[i]->enters != 1) ++wrongCount;
        }
    }
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(wrongCount, 0);
    EXPECT_EQ(kind == Target::Trigger ? targetCounter->triggerEnters : targetCounter->enters, kArrows);
}

INSTANTIATE_TEST_SUITE_P(Targets, Tunnelling,
                         ::testing::Combine(::testing::Values(Target::StaticWall, Target::HeavyBody, Target::Trigger),
                                            ::testing::Bool()),
                         [](const auto& info) { return caseName(std::get<0>(info.param), std::get<1>(info.param)); });

} // namespace
