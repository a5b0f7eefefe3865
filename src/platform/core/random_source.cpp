#include "platform/core/random_source.h"

#include "platform/core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

namespace engine {
namespace {
// value() draws from the grid k / 2^24, k in [0, 2^24]: every step is exact in a float and
// both 0 and 1 are reachable.
constexpr std::uint32_t ValueSteps = 1U << 24;
} // namespace

RandomSource::RandomSource() {
    std::uint32_t entropy = 0;
    try {
        entropy = std::random_device{}();
    } catch (const std::exception& e) {
        // A machine without an entropy source still gets a sequence that differs per run.
        entropy = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        Log::warning(fmt::format("Random: no entropy source ({}); seeding from the clock", e.what()));
    }
    generator_.seed(entropy);
}
RandomSource::RandomSource(std::uint32_t seed) : generator_(seed) {}

void RandomSource::seed(std::uint32_t seed) { generator_.seed(seed); }

std::uint32_t RandomSource::nextUInt32() { return static_cast<std::uint32_t>(generator_()); }

std::uint32_t RandomSource::below(std::uint32_t count) {
    // Draws under 2^32 mod count would favour the low results; they are drawn again.
    const std::uint32_t rejectBelow = (0U - count) % count;
    while (true) {
        const std::uint32_t draw = nextUInt32();
        if (draw >= rejectBelow) return draw % count;
    }
}

float RandomSource::value() { return static_cast<float>(below(ValueSteps + 1)) / static_cast<float>(ValueSteps); }

float RandomSource::range(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        Log::warning(fmt::format("Random range: the ends {} and {} must be finite; using 0", a, b));
        return 0.0f;
    }
    // std::lerp hits both ends exactly and cannot overflow on ends of opposite sign; the clamp
    // guards the last rounding step.
    const float picked = std::lerp(a, b, value());
    return std::clamp(picked, std::min(a, b), std::max(a, b));
}

int RandomSource::range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + below(span));
}

glm::vec2 RandomSource::insideUnitCircle() {
    // Points of the square outside the disc are drawn again, which keeps the spread even.
    while (true) {
        const float x = value() * 2.0f - 1.0f;
        const float y = value() * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

} // namespace engine
