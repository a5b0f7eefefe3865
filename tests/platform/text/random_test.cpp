/*
 * Exercises engine::RandomSource and the static engine::Random calls: repeatable sequences,
 * integer and float ranges, and points in the unit circle. Each test seeds its own source or
 * reseeds the shared one, so a run always sees the same draws and the statistical checks cannot
 * fail by chance from one run to the next. Bad float ranges are checked through a log capture that
 * counts the warnings.
 */
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Random;
using engine::RandomSource;

TEST(Random, SameSeedSameSequence) {
    RandomSource a(42);
    RandomSource b(42);
    // The three kinds of draw are mixed on purpose: the sources stay in step only if each kind
    // uses up the same amount of the sequence in both.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.range(-5.0f, 5.0f), b.range(-5.0f, 5.0f));
        ASSERT_EQ(a.insideUnitCircle(), b.insideUnitCircle());
    }

    // The shared source is an ordinary source: seeding it replays a held source's draws,
    // and reseeding starts the sequence over.
    RandomSource held(7);
    Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::range(0, 1 << 30));
        EXPECT_EQ(first.back(), held.range(0, 1 << 30));
    }
    Random::seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::range(0, 1 << 30), first[static_cast<std::size_t>(i)]);

    RandomSource other(8);
    int same = 0;
    // held has already given 50 draws, so it is seeded again to compare seeds 7 and 8 from their
    // first draws. Over 2^30 values a match is rare; fewer than 3 leaves room for a stray one.
    held.seed(7);
    for (int i = 0; i < 50; ++i) same += held.range(0, 1 << 30) == other.range(0, 1 << 30) ? 1 : 0;
    EXPECT_LT(same, 3);
}

TEST(Random, IntRangeExcludesUpperEnd) {
    struct Case {
        int a;
        int b;
    };
    RandomSource source(3);
    // The range from the lowest to the highest int is 2^32 - 1 wide, which an int cannot hold, so
    // a plain b - a would overflow there.
    const std::vector<Case> cases = {
        {0, 1},
        {-3, 3},
        {3, 6},
        {0, 2},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()},
        {-10, -9},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int drawn = source.range(c.a, c.b);
            ASSERT_GE(drawn, c.a) << c.a << ".." << c.b;
            ASSERT_LT(drawn, c.b) << c.a << ".." << c.b;
        }
    }
    // An empty or reversed range gives its lower end and nothing else.
    for (const Case& c : std::vector<Case>{{5, 5}, {5, 3}, {0, std::numeric_limits<int>::min()}}) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(source.range(c.a, c.b), c.a);
    }
}

TEST(Random, IntRangeHitsEveryValueEvenly) {
    RandomSource source(11);
    std::array<int, 6> counts{};
    constexpr int Draws = 60000;
    // Adding 3 maps the draws -3..2 to the indices 0..5. A drawn 3 would index past the array.
    for (int i = 0; i < Draws; ++i) ++counts[static_cast<std::size_t>(source.range(-3, 3) + 3)];
    for (int count : counts) EXPECT_NEAR(count, Draws / 6, Draws / 60);
}

TEST(Random, FloatRangeIncludesBothEndsEitherWayRound) {
    // Each end comes up about once in 2^24 draws; with this seed both do within the bound.
    RandomSource source(1);
    bool sawLow = false;
    bool sawHigh = false;
    long long draws = 0;
    // Stops once both ends have been seen; the cap keeps a source that misses one from looping
    // forever.
    for (; draws < 200'000'000 && !(sawLow && sawHigh); ++draws) {
        const float v = source.range(7.0f, -3.0f);
        if (v < -3.0f || v > 7.0f) FAIL() << v;
        sawLow = sawLow || v == -3.0f;
        sawHigh = sawHigh || v == 7.0f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(Random, FloatRangeStaysBetweenItsEnds) {
    struct Case {
        float a;
        float b;
    };
    RandomSource source(5);
    const std::vector<Case> cases = {
        {1.0f, 1.7f},
        {5.0f, -5.0f},
        {-1e-30f, 1e-30f},
        {100.0f, 100.0001f},
        {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        // Kept as doubles because high - low for the widest case is about 6.8e38, more than a
        // float can hold.
        const double low = std::min(c.a, c.b);
        const double high = std::max(c.a, c.b);
        double meanPosition = 0.0; // 0 at the lower end, 1 at the upper
        for (int i = 0; i < 5000; ++i) {
            const float v = source.range(c.a, c.b);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            meanPosition += (v - low) / (high - low) / 5000.0;
        }
        EXPECT_NEAR(meanPosition, 0.5, 0.02) << c.a << ".." << c.b;
    }
    EXPECT_EQ(source.range(2.0f, 2.0f), 2.0f);

    engine::LogCapture log;
    EXPECT_EQ(source.range(std::nanf(""), 1.0f), 0.0f);
    EXPECT_EQ(source.range(0.0f, std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

TEST(Random, InsideUnitCircleCoversTheDiscEvenly) {
    Random::seed(99);
    constexpr int Draws = 40000;
    int innerHalf = 0;
    int rightSide = 0;
    for (int i = 0; i < Draws; ++i) {
        const glm::vec2 p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        // 0.25 is the radius 0.5 squared. Drawing the radius itself evenly would put about 20000
        // points in here instead of 10000.
        innerHalf += (p.x * p.x + p.y * p.y <= 0.25f) ? 1 : 0;
        rightSide += p.x > 0.0f ? 1 : 0;
    }
    // Even over the area: a quarter of the points lie within radius 0.5, half on each side.
    EXPECT_NEAR(innerHalf, Draws / 4, Draws / 100);
    EXPECT_NEAR(rightSide, Draws / 2, Draws / 50);
}

} // namespace
