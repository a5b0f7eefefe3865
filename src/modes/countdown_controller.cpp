/*
 * Two loops share `currentTime`: the frame update takes time off it, and a routine writes it to
 * the label on its own real-time beat. The label and the time may be set from outside before the
 * start, which fills in just what is missing. A finished count stays finished, since resetTime
 * sets the time but leaves `finished_` as it is.
 */
#include "modes/countdown_controller.h"

#include <cmath>
#include <cstdlib>

namespace {
/// Two digits at least, the sign in front.
std::string twoDigits(long long v) {
    std::string digits = std::to_string(std::llabs(v));
    if (digits.size() < 2) digits.insert(0, "0");
    return v < 0 ? "-" + digits : digits;
}
constexpr long long kMsPerHour = 3'600'000;
} // namespace

void CountdownController::start() {
    if (!text) text = getComponent<engine::Text>();
    if (!text) engine::Log::warning("CountdownController on \"" + gameObject()->name() + "\" has no label to write");
    startRoutine(updateTime(0.0f));
    // NaN marks a time that was not set. Zero could not serve as the mark, because it is a valid
    // time that ends the count on the first counted frame.
    if (std::isnan(currentTime)) currentTime = duration;
    writeLabel();
}

void CountdownController::update() {
    // Tested before `stop`, so a stopped countdown still uses up its skipped frames.
    if (jumpFrame > 0) {
        --jumpFrame;
        return;
    }
    if (stop || finished_) return;
    currentTime -= useTimeScale ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    if (currentTime <= 0.0f) {
        // The removal waits for the end of the frame; the flag keeps the event to one raise.
        finished_ = true;
        onCountFinish.raise();
        Destroy(this);
    }
}

engine::Routine CountdownController::updateTime(float delay) {
    for (float wait = delay;; wait = kLabelSeconds) {
        co_await engine::wait::realtime(wait);
        if (!stop) writeLabel();
    }
}

void CountdownController::writeLabel() {
    if (text) text->setText(secondsToString(currentTime));
}

// With a duration of 10 and a latency of 3, 7 seconds are left.
void CountdownController::resetTime(float latency) { currentTime = duration - latency; }

void CountdownController::Destroy(engine::Object* object) { engine::destroy(object); }

std::string CountdownController::secondsToString(float time) {
    // Beyond about 2.9e5 years the milliseconds would not fit; such a time is broken anyway.
    if (!std::isfinite(time) || std::fabs(time) > 9.2e12f) {
        engine::Log::warning("CountdownController: " + std::to_string(time) + " s is no clock time; showing 00:00");
        return "00:00";
    }
    // Rounding first absorbs float error: 59.9996 s becomes 60000 ms and reads 01:00. For 3725 s
    // the parts are 5 seconds, 62 % 60 = 2 minutes and 1 hour, so 01:02:05.
    const long long ms = std::llround(static_cast<double>(time) * 1000.0);
    const long long seconds = (ms / 1000) % 60;
    const long long minutes = (ms / 60000) % 60;
    if (ms >= kMsPerHour) return twoDigits(ms / kMsPerHour) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

void CountdownController::reflect(engine::TypeBuilder<CountdownController>& t) {
    t.field("duration", &CountdownController::duration);
    t.field("useTimeScale", &CountdownController::useTimeScale);
    t.field("onCountFinish", &CountdownController::onCountFinish);
    t.field("currentTime", &CountdownController::currentTime);
    t.field("jumpFrame", &CountdownController::jumpFrame);
    t.field("text", &CountdownController::text);
    t.field("stop", &CountdownController::stop);
    t.method("resetTime", &CountdownController::resetTime);
}
