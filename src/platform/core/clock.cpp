/*
 * Supplies local time as ticks of 100 ns counted from 0001-01-01 and converts between ticks,
 * calendar fields and text. The current time comes from nowTicks, which returns either a frozen
 * value or the machine's local time plus an offset; setFixedNow, advance and useRealClock switch
 * and shift these. The calendar arithmetic relies on tick counts from 0 to MaxTicks, so sums
 * saturate and are clamped, and dates out of range are clamped, replaced or refused.
 */
#include "platform/core/clock.h"

#include "platform/core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace engine {
namespace {

std::atomic<bool> fixedMode{false};
std::atomic<std::int64_t> fixedTicks{0};
// Added to the machine's time. It is ignored while fixedMode is set, but kept until useRealClock
// clears it.
std::atomic<std::int64_t> realOffsetTicks{0};

constexpr int DaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days in the calendar's cycles: 400 years repeat exactly; 100-, 4- and 1-year spans each
// hold one leap day fewer than their parts would suggest at their end.
constexpr std::int64_t DaysPer400Years = 146'097;
constexpr std::int64_t DaysPer100Years = 36'524;
constexpr std::int64_t DaysPer4Years = 1'461;
constexpr std::int64_t DaysPerYear = 365;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table; isValidDate tests it before calling.
int daysInMonth(int year, int month) {
    constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Lengths[month - 1];
}

bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// Days from 0001-01-01 to the given (valid) date.
std::int64_t daysFromDate(int year, int month, int day) {
    const std::int64_t y = year - 1;
    // For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 + 59 + 0 = 730178, and the leap day passed
    // in February makes it 730179.
    std::int64_t days = y * DaysPerYear + y / 4 - y / 100 + y / 400 + DaysBeforeMonth[month - 1] + (day - 1);
    if (month > 2 && isLeapYear(year)) ++days;
    return days;
}

std::int64_t clampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, Clock::MaxTicks); }

// Saturating, so a test that advances by a huge step cannot overflow.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Overflow needs both operands to have the same sign, so the sign of b tells which end was
        // passed.
        return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return sum;
}
std::int64_t addTicks(std::int64_t base, std::int64_t delta) { return clampTicks(saturatingAdd(base, delta)); }

std::int64_t realLocalTicks() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // floor keeps the fraction non-negative before 1970 too: -0.3 s splits into -1 s and 0.7 s.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const std::int64_t fraction = duration_cast<Ticks>(sinceEpoch - wholeSeconds).count();
    const std::time_t t = static_cast<std::time_t>(wholeSeconds.count());
    // localtime_r may keep the zone it read first; asking again follows a machine whose zone
    // changes while the game runs (a device carried across zones, a test that sets TZ).
    tzset();
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        // No usable time zone: universal time is the closest honest answer.
        return Clock::UnixEpochTicks + wholeSeconds.count() * Clock::TicksPerSecond + fraction;
    }
    const int year = local.tm_year + 1900;
    // A machine date outside years 1 to 9999 is pinned to the nearer end, because daysFromDate
    // needs a valid date.
    if (!isValidDate(year, local.tm_mon + 1, local.tm_mday)) return year < 1 ? 0 : Clock::MaxTicks;
    const int second = std::min(local.tm_sec, 59); // a leap second reads as the one before it
    return daysFromDate(year, local.tm_mon + 1, local.tm_mday) * Clock::TicksPerDay +
           local.tm_hour * Clock::TicksPerHour + local.tm_min * Clock::TicksPerMinute + second * Clock::TicksPerSecond +
           fraction;
}

void appendPadded(std::string& out, long long value, int width) { out += fmt::format("{:0{}}", value, width); }

} // namespace

std::int64_t Clock::nowTicks() {
    if (fixedMode.load()) return fixedTicks.load();
    return addTicks(realLocalTicks(), realOffsetTicks.load());
}

std::int64_t Clock::nowMilliseconds() { return nowTicks() / TicksPerMillisecond; }

std::int64_t Clock::todayTicks() {
    const std::int64_t now = nowTicks();
    // Tick 0 is a midnight, so the remainder is the time since local midnight.
    return now - now % TicksPerDay;
}

std::string Clock::todayText() { return formatDate(nowTicks(), "dd/MM/yyyy"); }

// Refuses values instead of rolling them over: hour 24, second 60 or 29 February in a common year
// gives a warning and 0, the same result as a real 0001-01-01 00:00:00.
std::int64_t Clock::ticksFromDate(int year, int month, int day, int hour, int minute, int second) {
    if (!isValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        Log::warning(fmt::format("Clock: {:04}-{:02}-{:02} {:02}:{:02}:{:02} is not a date and time; using 0001-01-01",
                                 year, month, day, hour, minute, second));
        return 0;
    }
    return daysFromDate(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
           second * TicksPerSecond;
}

// Reverses daysFromDate by taking out ever shorter calendar cycles. Day 730179 is 4 × 146097 + 3 ×
// 36524 + 24 × 1461 + 3 × 365 + 60, so the year is 1600 + 300 + 96 + 3 + 1 = 2000; day 60 less 31
// and 29 leaves 1 March.
Clock::DateParts Clock::ticksToDate(std::int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) {
        Log::warning(fmt::format("Clock: tick count {} lies outside years 1 to 9999; clamped", ticks));
        ticks = clampTicks(ticks);
    }
    DateParts parts;
    std::int64_t days = ticks / TicksPerDay;
    const std::int64_t timeOfDay = ticks % TicksPerDay;
    // Day 0 is a Monday, which is index 1 in DayNames.
    parts.dayOfWeek = static_cast<int>((days + 1) % 7);

    const std::int64_t cycles400 = days / DaysPer400Years;
    days %= DaysPer400Years;
    // Without the cap, day 146096, 31 December of year 400, would divide to 4 and become 1 January
    // 401.
    const std::int64_t centuries = std::min<std::int64_t>(days / DaysPer100Years, 3); // day 146096 is in the 4th
    days -= centuries * DaysPer100Years;
    const std::int64_t cycles4 = days / DaysPer4Years;
    days %= DaysPer4Years;
    // Likewise day 1460 divides to 4, yet it is 31 December of year 4.
    const std::int64_t years = std::min<std::int64_t>(days / DaysPerYear, 3); // the leap day ends the 4-year span
    days -= years * DaysPerYear;
    parts.year = static_cast<int>(cycles400 * 400 + centuries * 100 + cycles4 * 4 + years + 1);

    int dayOfYear = static_cast<int>(days);
    parts.month = 1;
    while (dayOfYear >= daysInMonth(parts.year, parts.month)) {
        dayOfYear -= daysInMonth(parts.year, parts.month);
        ++parts.month;
    }
    parts.day = dayOfYear + 1;
    parts.hour = static_cast<int>(timeOfDay / TicksPerHour);
    parts.minute = static_cast<int>(timeOfDay % TicksPerHour / TicksPerMinute);
    parts.second = static_cast<int>(timeOfDay % TicksPerMinute / TicksPerSecond);
    parts.millisecond = static_cast<int>(timeOfDay % TicksPerSecond / TicksPerMillisecond);
    return parts;
}

// Walks the pattern in runs of one repeated character, and the run's length picks the form: for
// Friday the 5th, "d", "dd", "ddd" and "dddd" give 5, 05, Fri and Friday. Characters without a
// meaning are copied, and quotes or a backslash keep letters literal.
std::string Clock::formatDate(std::int64_t ticks, std::string_view pattern) {
    if (pattern.empty()) {
        Log::warning("Clock: empty date pattern; using \"dd/MM/yyyy HH:mm:ss\"");
        pattern = "dd/MM/yyyy HH:mm:ss";
    }
    const DateParts date = ticksToDate(ticks);
    // Clamped again because ticksToDate clamps only its own copy, and taken from the ticks since
    // DateParts stops at milliseconds.
    const std::int64_t fraction = clampTicks(ticks) % TicksPerSecond; // 7 digits
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int count = static_cast<int>(run);
        switch (c) {
        case 'y':
            if (count <= 2) appendPadded(out, date.year % 100, count);
            else appendPadded(out, date.year, count);
            break;
        case 'M':
            if (count <= 2) appendPadded(out, date.month, count);
            else
                out += count == 3 ? std::string_view(MonthNames[date.month - 1]).substr(0, 3)
                                  : MonthNames[date.month - 1];
            break;
        case 'd':
            if (count <= 2) appendPadded(out, date.day, count);
            else out += count == 3 ? std::string_view(DayNames[date.dayOfWeek]).substr(0, 3) : DayNames[date.dayOfWeek];
            break;
        case 'H': appendPadded(out, date.hour, std::min(count, 2)); break;
        // On the 12-hour dial 0 and 12 both read as 12, and 13 reads as 1.
        case 'h': appendPadded(out, date.hour % 12 == 0 ? 12 : date.hour % 12, std::min(count, 2)); break;
        case 'm': appendPadded(out, date.minute, std::min(count, 2)); break;
        case 's': appendPadded(out, date.second, std::min(count, 2)); break;
        case 't': out += count == 1 ? (date.hour < 12 ? "A" : "P") : (date.hour < 12 ? "AM" : "PM"); break;
        case 'f':
            if (count > 7) {
                Log::warning(fmt::format("Clock: date pattern \"{}\" asks for more than 7 fraction digits", pattern));
                out.append(pattern.substr(i, run));
            } else {
                // Cuts, never rounds: 50000 ticks are "0050000", so "fff" gives "005".
                out += fmt::format("{:07}", fraction).substr(0, run);
            }
            break;
        case '\'':
        case '"': {
            // Searches from the next character, not past the run, so two quotes in a row enclose
            // nothing and add nothing.
            const std::size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) {
                Log::warning(fmt::format("Clock: unclosed quote in date pattern \"{}\"", pattern));
                out.append(pattern.substr(i + 1));
                return out;
            }
            out.append(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        case '\\':
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            else Log::warning(fmt::format("Clock: date pattern \"{}\" ends in a backslash", pattern));
            // Two characters are used up whatever the run's length, so a doubled backslash yields
            // one.
            i += 2;
            continue;
        default: out.append(pattern.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

// Accepts only the ten-character form dd/MM/yyyy that todayText writes, and gives midnight of that
// day. "29/02/2023" has the right form but fails the date check. On failure ticksOut is left
// untouched and nothing is logged.
bool Clock::parseDate(std::string_view text, std::int64_t& ticksOut) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 3, 6};
    const std::size_t lengths[3] = {2, 2, 4};
    for (int f = 0; f < 3; ++f) {
        for (std::size_t k = 0; k < lengths[f]; ++k) {
            const char c = text[starts[f] + k];
            if (c < '0' || c > '9') return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    if (!isValidDate(fields[2], fields[1], fields[0])) return false;
    ticksOut = daysFromDate(fields[2], fields[1], fields[0]) * TicksPerDay;
    return true;
}

void Clock::setFixedNow(std::int64_t ticks) {
    if (ticks != clampTicks(ticks)) {
        Log::warning(fmt::format("Clock: fixed time {} lies outside years 1 to 9999; clamped", ticks));
    }
    // The time is stored before the mode is switched on, so a thread that sees the mode turn on
    // does not read the old value.
    fixedTicks.store(clampTicks(ticks));
    fixedMode.store(true);
}

// Moves the frozen time, or the offset when running on the machine's clock; a negative step goes
// back. The offset may reach MaxTicks either way, and nowTicks clamps the sum.
void Clock::advance(std::int64_t ticks) {
    if (fixedMode.load()) fixedTicks.store(addTicks(fixedTicks.load(), ticks));
    else realOffsetTicks.store(std::clamp(saturatingAdd(realOffsetTicks.load(), ticks), -MaxTicks, MaxTicks));
}

void Clock::useRealClock() {
    fixedMode.store(false);
    realOffsetTicks.store(0);
}

} // namespace engine
