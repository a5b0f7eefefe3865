/*
 * Small helpers for ranges, angles, stepping and colour texts, which keep no state between calls.
 * Angles are in degrees, and bounds may be given in either order. Bad colour text ends in white
 * rather than in an exception, with hexByte judging each pair of digits for parseColor.
 */
#include "foundation/utilities/universal_func.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"

#include <cctype>
#include <cmath>
#include <optional>

// Both ends count as inside, and a NaN param gives false.
bool UniversalFunc::isBeetween(float param, float a, float b) {
    float lo = a < b ? a : b;
    float hi = a < b ? b : a;
    return param >= lo && param <= hi;
}

bool UniversalFunc::isExist(std::string_view str, const std::vector<std::string>& strs) {
    for (const std::string& s : strs)
        if (s == str) return true;
    return false;
}

bool UniversalFunc::isExist(const engine::Transform* transform,
                            const std::vector<engine::Ref<engine::Transform>>& list) {
    if (!transform) return false;
    for (const auto& t : list)
        if (t.get() == transform) return true;
    return false;
}

// The vector (0, 1) is at 90 degrees, so an offset of -90 gives no rotation: use it for art drawn
// facing up.
engine::Quat UniversalFunc::vector2toQuaternion(engine::Vec2 vector, float offset) {
    float angle = std::atan2(vector.y, vector.x) * engine::math::Rad2Deg;
    return engine::math::rotationZ(angle + offset);
}

float UniversalFunc::vector2ToAngle(engine::Vec2 v) {
    // Start from the clockwise angle from +y, then turn it into the counter-clockwise one from +x.
    float a = std::atan2(v.x, v.y) * engine::math::Rad2Deg;
    // Brings a into 0 to 360. For (0, -1), a is 180, b is 90 and c is -90, which the last
    // correction turns into 270.
    if (v.x < 0) a += 360.0f;
    float b = a - 90.0f;
    float c = b > -360.0f ? -b : -360.0f - b;
    if (c < 0) c += 360.0f;
    return c;
}

float UniversalFunc::offsetOfAngle(float param, float origin) {
    // The shift by 180 lets the wrap work on 0 to 360 and is undone at the end, giving the
    // shortest signed turn from origin. For 350 against 10, 520 wraps to 160 and the result is
    // -20; for 10 against 350, -160 becomes 200 and the result is 20.
    float d = param - origin + 180.0f;
    if (d >= 360.0f) d = std::fmod(d, 360.0f);
    if (d < 0.0f) d = std::fmod(d, 360.0f) + 360.0f;
    return d - 180.0f;
}

float UniversalFunc::clamp(float param, float bound1, float bound2, bool repeat) {
    float low = bound1 < bound2 ? bound1 : bound2;
    float high = bound1 < bound2 ? bound2 : bound1;
    float range = high - low;
    // An empty range has one possible answer, and fmod by zero below would give NaN.
    if (range == 0.0f) return bound1;
    if (!repeat) {
        if (param < low) return low;
        if (param > high) return high;
        return param;
    }
    // Whole ranges are added or taken away at once: stepping one range at a time never ends for
    // values far outside (or infinite).
    if (!std::isfinite(param)) return low;
    if (param < low) {
        // fmod keeps the sign of its first operand, so the remainder is zero or negative here:
        // with bounds 0 and 10, -3 gives -3 and one range is added to reach 7, while -10 lands on
        // 0.
        float v = low + std::fmod(param - low, range);
        return v < low ? v + range : v;
    }
    if (param > high) {
        float r = std::fmod(param - high, range);
        // With bounds 0 and 10, 23 leaves 3 and gives 3. A whole number of ranges above, such as
        // 20, stays on the high bound instead of dropping to the low one.
        return r > 0.0f ? high + r - range : high;
    }
    return param;
}

engine::Vec2 UniversalFunc::moveTo(engine::Vec2 start, engine::Vec2 end, float movesize) {
    engine::Vec2 delta = end - start;
    float distance = glm::length(delta);
    // Stops an overshoot and, for a movesize of zero or more, also returns before the division
    // when start and end coincide.
    if (distance <= movesize) return end;
    return start + delta / distance * movesize;
}

// Zero counts as positive, so the result is never 0.
int UniversalFunc::laydau(float param) { return param >= 0 ? 1 : -1; }

int64_t UniversalFunc::FloorToLong(double x) {
    auto truncated = static_cast<int64_t>(x);
    return x < 0 ? truncated - 1 : truncated;
}

namespace {
/// One colour byte from two characters; white space around them is allowed.
std::optional<int> hexByte(std::string_view pair) {
    while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.front()))) pair.remove_prefix(1);
    while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.back()))) pair.remove_suffix(1);
    if (pair.empty()) return std::nullopt;
    int value = 0;
    for (char ch : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        int digit = std::isdigit(static_cast<unsigned char>(ch))
                        ? ch - '0'
                        : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10;
        // "A5" gives 10, then 10 * 16 + 5 = 165. A pair holding one digit and a space counts as
        // that digit alone.
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

engine::Color UniversalFunc::parseColor(std::string_view hexstring) {
    std::string_view rest = hexstring;
    if (rest.starts_with("#")) rest.remove_prefix(1);
    if (rest.starts_with("0x")) rest.remove_prefix(2);
    // The length is checked after the prefixes are gone, and a wrong one gives white without a log
    // entry, unlike a bad digit.
    if (rest.size() != 6 && rest.size() != 8) return engine::Color::white();
    // Alpha starts at 255 so that six digits mean opaque: "#FF8000" becomes 1, about 0.5, 0 and 1.
    int bytes[4] = {0, 0, 0, 255};
    int count = rest.size() == 8 ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        std::optional<int> b = hexByte(rest.substr(static_cast<size_t>(i) * 2, 2));
        if (!b) {
            // Colour texts come from authored data of other subsystems: a typo must not stop them.
            engine::Log::error("parseColor: not a hexadecimal colour: \"" + std::string(hexstring) + "\"");
            return engine::Color::white();
        }
        bytes[i] = *b;
    }
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}
