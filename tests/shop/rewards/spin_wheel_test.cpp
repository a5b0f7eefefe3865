// The prize wheel's draw and turn: segments come up as often as their weights say, a border
// value goes to the earlier segment, and every turn ends inside the drawn segment with its
// highlight over it, whatever angle the wheel started from.
#include "support/game_setup.h"

#include "platform/core/core.h"
#include "platform/core/random.h"
#include "shop/spin_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::GameObject;
using engine::World;

namespace {

class SpinWheelTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
    }
    void TearDown() override { World::get().reset(); }

    /// A wheel with a three-part motion of 1800 degrees in 4.5 s, and its highlight.
    static SpinEngine* makeWheel() {
        GameObject* go = GameObject::create("Wheel");
        go->setActive(false); // the motion is summed when the wheel wakes
        auto* wheel = go->addComponent<SpinEngine>();
        auto part = [](float duration, float distance, engine::AnimationCurve curve) {
            return SpinEngine::Curve{duration, distance, std::move(curve)};
        };
        wheel->curve.curves = {part(0.6f, 180.0f, engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}})),
                               part(1.5f, 900.0f, engine::AnimationCurve::linear(0, 0, 1, 1)),
                               part(2.4f, 720.0f, engine::AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}}))};
        GameObject* mark = GameObject::create("Mark", go);
        mark->setActive(false);
        wheel->mark = mark->transform();
        go->setActive(true);
        return wheel;
    }
    /// Degrees from `a` to `b` the short way, in [-180, 180).
    static float angleBetween(float a, float b) {
        return std::fmod(std::fmod(b - a, 360.0f) + 540.0f, 360.0f) - 180.0f;
    }
};

TEST_F(SpinWheelTest, SegmentsComeUpAsOftenAsTheirWeights) {
    engine::Random::seed(20261227);
    const std::vector<float> weights{20, 20, 17, 10, 8, 8, 6, 4, 2, 5};
    constexpr int kSpins = 200000;
    std::vector<int> count(weights.size(), 0);
    for (int i = 0; i < kSpins; ++i) {
        const int index = SpinEngine::getRandomIndex(weights);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 10);
        ++count[static_cast<size_t>(index)];
    }
    for (size_t i = 0; i < weights.size(); ++i) {
        const double share = static_cast<double>(count[i]) / kSpins;
        // Five standard deviations of a share of 0.2 over this many spins is 0.0045.
        EXPECT_NEAR(share, weights[i] / 100.0, 0.005) << "segment " << i;
    }
}

TEST_F(SpinWheelTest, ADrawOnABorderGoesToTheEarlierSegment) {
    const std::vector<float> weights{20, 20, 17, 10, 8, 8, 6, 4, 2, 5};
    struct Case {
        float r;
        int index;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{20.0f, 0}, Case{20.5f, 1}, Case{40.0f, 1}, Case{40.01f, 2},
                          Case{93.0f, 7}, Case{97.5f, 9}, Case{100.0f, 9}, Case{130.0f, 9}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(SpinEngine::indexAt(weights, c.r), c.index);
    }
    // Weights that do not sum to 100 draw over their own sum.
    EXPECT_EQ(SpinEngine::indexAt({1, 1}, 1.0f), 0);
    EXPECT_EQ(SpinEngine::indexAt({1, 1}, 1.5f), 1);
}

TEST_F(SpinWheelTest, EveryTurnEndsInsideTheDrawnSegmentWithItsHighlightOverIt) {
    engine::Random::seed(7);
    SpinEngine* wheel = makeWheel();
    ASSERT_FLOAT_EQ(wheel->totalDistance, 1800.0f);
    EXPECT_TRUE(wheel->isSpinAvailable()) << "idle from the start";
    const float slot = 36.0f;
    for (float start : {0.0f, 350.0f, 181.0f, 17.5f}) {
        for (int index = 0; index < 10; ++index) {
            SCOPED_TRACE(testing::Message() << "from " << start << " to segment " << index);
            wheel->transform()->setLocalEulerAngles({0, 0, start});
            const float length = wheel->spinIndex(index);
            // A turn of 1800 + at most 180 degrees either way, stretched in time alike.
            EXPECT_GE(length, 4.5f * 1620.0f / 1800.0f - 1e-3f);
            EXPECT_LE(length, 4.5f * 1980.0f / 1800.0f + 1e-3f);
            EXPECT_FALSE(wheel->mark->gameObject()->activeSelf()) << "hidden while turning";
            EXPECT_EQ(wheel->spinIndex((index + 1) % 10), 0.0f) << "no second turn while one runs";
            World::get().stepSeconds(length + 0.1f, 0.05f);
            ASSERT_TRUE(wheel->isSpinAvailable());
            const float z = wheel->transform()->localEulerAngles().z;
            EXPECT_LE(std::fabs(angleBetween(slot * index, z)), slot * 0.2f + 0.05f) << "stopped at " << z;
            EXPECT_TRUE(wheel->mark->gameObject()->activeSelf());
            EXPECT_NEAR(angleBetween(-slot * index, wheel->mark->localEulerAngles().z), 0.0f, 0.01f);
        }
    }
}

TEST_F(SpinWheelTest, ATurnByAnAngleStretchesTheMotionInTimeAndDistance) {
    SpinEngine* wheel = makeWheel();
    wheel->transform()->setLocalEulerAngles({0, 0, 350.0f});
    const float length = wheel->spinAngle(10.0f);
    EXPECT_NEAR(length, 4.5f * 1810.0f / 1800.0f, 1e-4f);
    EXPECT_NEAR(wheel->curve.getDistance(1e6f), 1810.0f, 1e-2f) << "the whole turn";
    EXPECT_NEAR(wheel->backupCurve.getDistance(1e6f), 1800.0f, 1e-2f) << "the authored motion stays";
    // Midway through the steady part it has covered the speed-up and half the run.
    const float s = 1810.0f / 1800.0f;
    EXPECT_NEAR(wheel->curve.getDistance(s * (0.6f + 0.75f)), s * (180.0f + 450.0f), 0.5f);
    World::get().stepSeconds(length + 0.1f);
    EXPECT_NEAR(angleBetween(0.0f, wheel->transform()->localEulerAngles().z), 0.0f, 0.05f) << "350 + 1810";
}

} // namespace
