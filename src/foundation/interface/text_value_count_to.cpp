/*
 * Runs a count through plain member fields. newValueTo starts a coroutine that sleeps through the
 * delay and then stores start, target and length in one go; update() advances these fields each
 * frame until time reaches duration. That comparison is the only sign of a running count. A later
 * count whose delay ends takes over the same fields and goes on from the number then on the label.
 */
#include "foundation/interface/text_value_count_to.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

void TextValueCountTo::start() {
    if (!text) text = engine::Ref<engine::Text>(getComponent<engine::Text>());
}

void TextValueCountTo::newValueTo(int64_t to, float seconds, float delaySeconds) {
    startRoutine(beginCount(to, seconds, delaySeconds));
}

engine::Routine TextValueCountTo::beginCount(int64_t to, float seconds, float delaySeconds) {
    co_await engine::wait::realtime(delaySeconds);
    time = 0.0f;
    duration = seconds;
    valueTo = to;
    currentCountTime = 0.0f;
    currentValue = static_cast<double>(shownValue());
    // The negated test also catches a NaN duration, which a plain <= 0 would let through.
    if (!(duration > 0.0f)) {
        // Nothing to count over: update() would never run, so show the target now.
        duration = 0.0f;
        currentValue = static_cast<double>(valueTo);
        show(valueTo);
    }
}

int64_t TextValueCountTo::shownValue() {
    if (!text) text = engine::Ref<engine::Text>(getComponent<engine::Text>());
    if (!text) return 0;
    std::string s = text->text;
    // An all-blank label gives npos here, so everything is erased and the parse below reports an
    // error.
    s.erase(0, s.find_first_not_of(" \t\r\n"));
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it can't use: "1,200" parses as 1 with the end at
    // the comma, so the end must be checked as well as the error code.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        engine::Log::warning("TextValueCountTo on '" + gameObject()->name() + "': the label \"" + text->text +
                             "\" is not a whole number; counting from 0");
        return 0;
    }
    return value;
}

void TextValueCountTo::show(int64_t value) {
    if (text) text->setText(std::to_string(value));
}

void TextValueCountTo::update() {
    if (!(duration > time)) return;
    float dt = engine::Time::unscaledDeltaTime();
    time += dt;
    if (time >= duration) {
        currentValue = static_cast<double>(valueTo);
        show(valueTo);
        return;
    }
    // time already includes this frame, and the return above keeps the divisor positive. From 0 to
    // 100 over 1 s in frames of 0.25 s: 33.3, 66.7, 100.
    currentValue += (static_cast<double>(valueTo) - currentValue) * dt / (duration - time);
    currentCountTime += dt;
    if (currentCountTime > countDeltaTime) {
        // Keeps the remainder instead of zeroing: 0.04 s at an interval of 0.025 leaves 0.015
        // towards the next refresh.
        currentCountTime -= countDeltaTime;
        // Truncated toward zero, kept inside the 64-bit range a step past the target may leave.
        double t = std::trunc(currentValue);
        constexpr double kMax = 9223372036854774784.0; // largest double below 2^63
        if (t > kMax) t = kMax;
        if (t < -kMax) t = -kMax;
        show(static_cast<int64_t>(t));
    }
}

void TextValueCountTo::reflect(engine::TypeBuilder<TextValueCountTo>& t) {
    t.field("text", &TextValueCountTo::text);
    t.field("countDeltaTime", &TextValueCountTo::countDeltaTime);
    t.field("currentCountTime", &TextValueCountTo::currentCountTime);
    t.field("currentValue", &TextValueCountTo::currentValue);
    t.field("duration", &TextValueCountTo::duration);
    t.field("valueTo", &TextValueCountTo::valueTo);
    t.field("time", &TextValueCountTo::time);
}
