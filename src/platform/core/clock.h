#pragma once
// The local wall clock: the machine's local date and time (its time zone and daylight saving
// included) as a count of 100-nanosecond ticks since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar. Stored instants and calendar days are kept in this form, so a stored
// value means the same after an update. Tests fix the clock and move it by hand.
// Readable from any thread; set it from one thread at a time.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Clock {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    /// 9999-12-31 23:59:59.9999999, the last tick the calendar here covers.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    struct DateParts {
        int year = 1;  // 1..9999
        int month = 1; // 1..12
        int day = 1;   // 1..31
        int hour = 0;  // 0..23
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        int dayOfWeek = 1; // 0 = Sunday .. 6 = Saturday; 0001-01-01 was a Monday
    };

    /// Now, local time; the fixed time while a test has set one.
    static std::int64_t nowTicks();
    /// nowTicks() / TicksPerMillisecond: the form stored instants use.
    static std::int64_t nowMilliseconds();
    /// Local midnight at the start of today.
    static std::int64_t todayTicks();
    /// Today's local date as "dd/MM/yyyy", the form stored calendar days use.
    static std::string todayText();

    /// A date built from its parts. Parts out of range (month 13, 31 April, hour 24, a year
    /// outside 1..9999) give 0 with a logged warning.
    static std::int64_t ticksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// Ticks outside 0..MaxTicks are clamped into it with a logged warning.
    static DateParts ticksToDate(std::int64_t ticks);

    /// Custom date patterns: yyyy (year, 4 digits; yy last two, y without padding), MM / M
    /// (month), MMM / MMMM (English month name, short / long), dd / d (day), ddd / dddd
    /// (English weekday, short / long), HH / H (hour 0-23), hh / h (hour 1-12), tt (AM / PM),
    /// mm / m, ss / s, f to fffffff (fractions of a second). Text in single or double quotes
    /// and a character after a backslash are copied as they are, as is every other character
    /// ("/" and ":" included). An empty pattern logs a warning and gives "dd/MM/yyyy HH:mm:ss".
    static std::string formatDate(std::int64_t ticks, std::string_view pattern);
    /// Reads exactly "dd/MM/yyyy" (two-digit day and month, four-digit year, a real date) as
    /// that day's midnight. False, and `ticksOut` untouched, for anything else.
    static bool parseDate(std::string_view text, std::int64_t& ticksOut);

    /// From now on nowTicks() answers `ticks` until moved or released.
    static void setFixedNow(std::int64_t ticks);
    /// Moves the clock on (or back, when negative): the fixed time when one is set, otherwise
    /// an offset on the real clock that lasts until useRealClock().
    static void advance(std::int64_t ticks);
    /// Back to the machine's clock, without offset.
    static void useRealClock();
};

} // namespace engine
