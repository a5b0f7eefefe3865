// Arithmetic helpers: angles, ranges, signs, 64-bit rounding and colour texts, as tables.
#include "foundation/utilities/universal_func.h"

#include "platform/core/core.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vec2;

namespace {

// Each test starts and ends with a reset of the engine world. The identity test creates game
// objects and never destroys them itself, so without the resets they could carry over into the
// next test.
class UniversalFuncTest : public testing::Test {
protected:
    void SetUp() override { engine::World::get().reset(); }
    void TearDown() override { engine::World::get().reset(); }
};

TEST_F(UniversalFuncTest, Vector2ToAngleIsCounterClockwiseFromPlusXInZeroTo360) {
    struct Case {
        Vec2 v;
        float degrees;
    };
    // The zero vector has no direction, yet 90 is pinned as its answer. The last case is a very
    // shallow slope: 0.0001 / 3 is about 0.0000333 radians, or 0.0019 degrees.
    const Case cases[] = {
        {{1, 0}, 0},    {{0, 1}, 90},    {{-1, 0}, 180}, {{0, -1}, 270}, {{1, 1}, 45},
        {{1, -1}, 315}, {{-1, -1}, 225}, {{-1, 1}, 135}, {{0, 0}, 90},   {{3, 0.0001f}, 0.0019f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
        float a = UniversalFunc::vector2ToAngle(c.v);
        EXPECT_NEAR(a, c.degrees, 1e-3f);
        // The tolerance above would accept -0.0005 for the 0 degree case, so the lower bound is
        // checked on its own.
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST_F(UniversalFuncTest, OffsetOfAngleWrapsTheDifference) {
    struct Case {
        float param, origin, expected;
    };
    // The result is param minus origin, brought into -180 up to but not including 180. So 10 - 350
    // = -340 becomes 20, exactly half a turn becomes -180, and 725 loses two whole turns to give
    // 5.
    const Case cases[] = {
        {10, 350, 20},  {350, 10, -20}, {90, 0, 90}, {0, 90, -90},
        {180, 0, -180}, {-190, 0, 170}, {725, 0, 5}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.param << " - " << c.origin);
        EXPECT_NEAR(UniversalFunc::offsetOfAngle(c.param, c.origin), c.expected, 1e-4f);
    }
}

TEST_F(UniversalFuncTest, Vector2ToQuaternionTurnsAboutZByTheAngleAndOffset) {
    EXPECT_NEAR(engine::math::eulerZ(UniversalFunc::vector2toQuaternion({0, 1}, 0)), 90.0f, 1e-3f);
    // The offset is added to the vector's angle: (-1, 0) points at 180, and 180 + 45 = 225.
    // Subtracting it would give 135.
    EXPECT_NEAR(engine::math::eulerZ(UniversalFunc::vector2toQuaternion({-1, 0}, 45)), 225.0f, 1e-3f);
}

TEST_F(UniversalFuncTest, IsBeetweenIncludesBothEndsInEitherOrder) {
    struct Case {
        float param, a, b;
        bool inside;
    };
    // Equal bounds still form a range, which holds just that one value.
    const Case cases[] = {
        {5, 10, 0, true},      {10, 10, 0, true},     {0, 10, 0, true}, {5, 0, 10, true},
        {-0.1f, 0, 10, false}, {10.5f, 10, 0, false}, {3, 3, 3, true},  {2.9f, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.param << " in " << c.a << ".." << c.b);
        EXPECT_EQ(UniversalFunc::isBeetween(c.param, c.a, c.b), c.inside);
    }
}

TEST_F(UniversalFuncTest, LaydauAndFloorToLong) {
    EXPECT_EQ(UniversalFunc::laydau(0.0f), 1);
    // Negative zero compares equal to zero, so it must give 1 as well. A check of the sign bit
    // would give -1 here.
    EXPECT_EQ(UniversalFunc::laydau(-0.0f), 1);
    EXPECT_EQ(UniversalFunc::laydau(7.5f), 1);
    EXPECT_EQ(UniversalFunc::laydau(-1e-6f), -1);

    struct Case {
        double x;
        int64_t expected;
    };
    // Truncation would turn -2.5 into -2, so that case demands rounding down. The two large values
    // do not fit in 32 bits, and a double still holds the half in 1e15 + 0.5 exactly.
    const Case cases[] = {
        {2.9, 2},
        {-2.5, -3},
        {0.0, 0},
        {0.999, 0},
        {-3.0, -4}, // a negative whole value lands one lower: only values of 0 or more are passed
        {1e15 + 0.5, 1'000'000'000'000'000LL},
        {9.5e17, 950'000'000'000'000'000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(UniversalFunc::FloorToLong(c.x), c.expected);
    }
    EXPECT_EQ(UniversalFunc::Min(-5, 3), -5);
    // A detour through double or a 32-bit integer could not return this value unchanged.
    EXPECT_EQ(UniversalFunc::Max(INT64_MAX, 3), INT64_MAX);
}

TEST_F(UniversalFuncTest, ClampKeepsOrWrapsIntoTheBounds) {
    struct Case {
        float param, b1, b2;
        bool repeat;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // With repeat set, a value outside moves by whole widths until it is inside: 12 - 10 = 2, -3 +
    // 10 = 7, 35 - 30 = 5. It stops at the first bound it reaches, so 20 ends on 10 but -10 ends
    // on 0. Bounds of zero width give the bound itself.
    const Case cases[] = {
        {5, 0, 10, false, 5},   {-1, 0, 10, false, 0},
        {11, 10, 0, false, 10}, {3, 2, 2, false, 2},
        {3, 2, 2, true, 2},     {12, 0, 10, true, 2},
        {-3, 0, 10, true, 7},   {10, 0, 10, true, 10},
        {20, 0, 10, true, 10},  {-10, 0, 10, true, 0},
        {35, 10, 0, true, 5},   {1e30f, 0, 10, true, -1}, // far outside: finishes, somewhere inside
        {inf, 0, 10, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.param << " in " << c.b1 << ".." << c.b2 << " repeat " << c.repeat);
        float v = UniversalFunc::clamp(c.param, c.b1, c.b2, c.repeat);
        // A negative expected value is a marker, not a result: the case then only has to land
        // within 0 to 10. A new case that really expects a negative number would need another
        // marker.
        if (c.expected < 0) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 10.0f);
        } else {
            EXPECT_NEAR(v, c.expected, 1e-4f);
        }
    }
}

TEST_F(UniversalFuncTest, MoveToStepsAlongTheLineAndStopsAtTheEnd) {
    // The third argument is a distance, not a fraction: the line is 5 long, so 2.5 reaches its
    // middle.
    Vec2 p = UniversalFunc::moveTo({0, 0}, {3, 4}, 2.5f);
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_EQ(UniversalFunc::moveTo({0, 0}, {3, 4}, 5.0f), Vec2(3, 4));
    // Start and end coincide, so the direction has zero length. Dividing by that length would give
    // NaN, which never compares equal.
    EXPECT_EQ(UniversalFunc::moveTo({1, 1}, {1, 1}, 0.0f), Vec2(1, 1));
}

TEST_F(UniversalFuncTest, IsExistComparesTextsExactlyAndTransformsByIdentity) {
    EXPECT_TRUE(UniversalFunc::isExist("Shield", {"Ground", "Shield"}));
    EXPECT_FALSE(UniversalFunc::isExist("shield", {"Ground", "Shield"}));
    EXPECT_FALSE(UniversalFunc::isExist("Shield ", {"Shield"}));
    EXPECT_FALSE(UniversalFunc::isExist("Shield", {}));

    auto* a = engine::GameObject::create("Same");
    // Both objects share a name, so a comparison by name would wrongly find the second in a list
    // that holds only the first.
    auto* b = engine::GameObject::create("Same");
    std::vector<engine::Ref<engine::Transform>> list{engine::Ref<engine::Transform>(a->transform())};
    EXPECT_TRUE(UniversalFunc::isExist(a->transform(), list));
    EXPECT_FALSE(UniversalFunc::isExist(b->transform(), list));
    EXPECT_FALSE(UniversalFunc::isExist(a->transform(), {}));
}

TEST_F(UniversalFuncTest, ParseColorReadsHexTextsAndFallsBackToWhite) {
    struct Case {
        std::string text;
        Color expected;
    };
    // After an optional prefix, each two digits make one channel, red first, and a missing fourth
    // pair means opaque: 80 is 128, giving 128 / 255. The spaced text splits into " F", "FF" and
    // "0 ", which read as 15, 255 and 0.
    const Case cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"0x00FF00", {0, 1, 0, 1}},
        {"#0x0000ff", {0, 0, 1, 1}},
        {"FFFFFF8F", {1, 1, 1, 143 / 255.0f}},
        {"00FF37FF", {0, 1, 55 / 255.0f, 1}},
        {" FFF0 ", {15 / 255.0f, 1, 0, 1}}, // white space around a pair is allowed
        {"abc", Color::white()},
        {"fffff", Color::white()},
        {"", Color::white()},
        {"#", Color::white()},
        {"#FF0000800", Color::white()},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        Color got = UniversalFunc::parseColor(c.text);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f);
    }
    // A text of the wrong length gives white silently. The error log is kept for texts of a valid
    // length with an unreadable pair, as the next test checks.
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(UniversalFuncTest, ParseColorWithABadPairLogsAndGivesOpaqueWhite) {
    // Each text has six or eight characters after its prefix, so the length passes and one pair
    // fails. A sign or a blank pair counts as bad too, as in "-1", "+F" and the two spaces.
    for (std::string text : {"GG0000", "#12345Z", "0xFF00FF-1", "FF  FF00", "FF0000+F"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        Color got;
        EXPECT_NO_THROW(got = UniversalFunc::parseColor(text));
        EXPECT_EQ(got, Color::white());
        EXPECT_TRUE(log.contains(LogLevel::Error, text));
    }
}

} // namespace
