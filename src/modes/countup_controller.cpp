/*
 * Adds frame time to a running total and, on a separate slower beat, writes that total to a label.
 * Both loops keep running while `stop` is set and just skip their work, so resetTime can resume
 * the clock without starting a new routine.
 */
#include "modes/countup_controller.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

#include <cmath>
#include <cstdlib>

namespace {
/// Two digits at least, the sign in front (as a negative clock would read).
std::string twoDigits(long long v) {
    const std::string digits = std::to_string(std::llabs(v));
    std::string out;
    if (v < 0) out += '-';
    if (digits.size() < 2) out += '0';
    return out.append(digits);
}
} // namespace

void CountupController::awake() {
    // Must happen before the first update: adding to NaN gives NaN, and the clock would never
    // leave 00:00.
    if (std::isnan(currentTime)) currentTime = 0.0f;
}

void CountupController::start() {
    // Written at once because the routine waits before its first write.
    writeLabel();
    startRoutine(refreshLabel());
}

void CountupController::update() {
    if (stop) return;
    currentTime += useTimeScale ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
}

engine::Routine CountupController::refreshLabel() {
    for (;;) {
        co_await engine::wait::seconds(kLabelSeconds);
        if (!stop) writeLabel();
    }
}

void CountupController::writeLabel() {
    if (text) text->setText(secondsToString(currentTime));
}

void CountupController::resetTime(float latency) {
    stop = false;
    // The label shows the new time at the next refresh, not here.
    currentTime = latency;
}

void CountupController::stopCount() { stop = true; }

std::string CountupController::secondsToString(float time) {
    // Beyond about 2.9e5 years the milliseconds would not fit; such a clock is broken anyway.
    if (!std::isfinite(time) || std::fabs(time) > 9.2e12f) {
        engine::Log::warning("CountupController: " + std::to_string(time) + " s is no clock time; showing 00:00");
        return "00:00";
    }
    // 59.9996 s rounds to 60000 ms and reads 01:00, while 59.9 s still reads 00:59. At 3600 s the
    // minutes wrap and the label starts again at 00:00.
    long long ms = std::llround(static_cast<double>(time) * 1000.0);
    long long seconds = (ms / 1000) % 60;
    long long minutes = (ms / 60000) % 60;
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

void CountupController::reflect(engine::TypeBuilder<CountupController>& t) {
    t.field("useTimeScale", &CountupController::useTimeScale);
    t.field("currentTime", &CountupController::currentTime);
    t.field("text", &CountupController::text);
    t.field("stop", &CountupController::stop);
    t.method("stopCount", &CountupController::stopCount);
    t.method("resetTime", &CountupController::resetTime);
}
