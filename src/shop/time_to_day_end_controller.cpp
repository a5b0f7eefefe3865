/*
 * Redraws a countdown label once at start and then each second by the method name "UpdateView",
 * which must match the name registered in reflect. Each redraw computes the time afresh from the
 * clock, so missed ticks add no drift.
 */
#include "shop/time_to_day_end_controller.h"

#include "platform/core/clock.h"

#include <cstdio>

using engine::Clock;

void TimeToDayEndController::start() {
    UpdateView();
    invokeRepeating("UpdateView", 1.0f, 1.0f);
}

void TimeToDayEndController::UpdateView() {
    if (!gameObject()->activeInHierarchy()) return;
    // The search includes inactive children, and its result is kept for later redraws.
    if (!_text) _text = getComponentInChildren<engine::Text>(true);
    if (!_text) {
        engine::Log::warning("TimeToDayEndController on \"" + gameObject()->name() + "\" has no text to write");
        return;
    }
    _text->setText(timeToMidnight(Clock::nowTicks()));
}

std::string TimeToDayEndController::timeToMidnight(std::int64_t nowTicks) {
    const Clock::DateParts d = Clock::ticksToDate(nowTicks);
    // Midnight is the start of the current date plus one day, so at exactly 0:00:00 the label
    // reads 24:00:00.
    const std::int64_t midnight = Clock::ticksFromDate(d.year, d.month, d.day) + Clock::TicksPerDay;
    std::int64_t left = midnight - nowTicks;
    if (left < 0) left = 0;
    const long long hours = left / Clock::TicksPerHour;
    // At 16:54:51 there are 25509 s left: 7 full hours, then 309 s over give 5 minutes, and 25509
    // % 60 gives 9 seconds, so "7:05:09".
    const long long minutes = left % Clock::TicksPerHour / Clock::TicksPerMinute;
    const long long seconds = left % Clock::TicksPerMinute / Clock::TicksPerSecond;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, seconds);
    return buffer;
}

void TimeToDayEndController::reflect(engine::TypeBuilder<TimeToDayEndController>& t) {
    t.field("_text", &TimeToDayEndController::_text);
    t.method("UpdateView", &TimeToDayEndController::UpdateView);
}
