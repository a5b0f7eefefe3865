/*
 * Checks the conversion between calendar dates and ticks, the formatting and strict parsing of
 * dates, and the source of the current time. A tick is 100 nanoseconds, counted from midnight on 1
 * January of year 1. Many expected values are built with ticksFromDate, so the literal tick counts
 * in the first test anchor the rest. Log captures check that bad input gives a warning and good
 * input none. The fixed time, the shift and the TZ variable are process-wide, so the fixture and a
 * scope guard put them back.
 */
#include "platform/core/clock.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Clock;
using engine::LogCapture;
using engine::LogLevel;

class ClockTest : public ::testing::Test {
protected:
    // A fixed time or a shift left behind would otherwise carry over into later tests.
    void TearDown() override { Clock::useRealClock(); }
};

TEST_F(ClockTest, KnownDatesToTicksAndBack) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
        // Days count from Sunday as 0, so Saturday 1 January 2000 is 6 and the first day of year
        // 1, a Monday, is 1.
        int dayOfWeek;
    };
    // The two rows for 2000 lie 51840000000000 ticks apart, which is 60 days of 864000000000: 31
    // in January and 29 in February.
    const std::vector<Case> cases = {
        {1, 1, 1, 0, 0, 0, 0, 1},
        {2000, 1, 1, 0, 0, 0, 630822816000000000, 6},
        {1970, 1, 1, 0, 0, 0, Clock::UnixEpochTicks, 4},
        {2024, 2, 29, 13, 45, 30, 638448111300000000, 4},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, 4}, // 1900 had no 29 February
        {2000, 3, 1, 0, 0, 0, 630874656000000000, 3}, // 2000 had one
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, 5},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Clock::ticksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks) << c.year;
        const Clock::DateParts parts = Clock::ticksToDate(c.ticks);
        EXPECT_EQ(parts.year, c.year);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
        EXPECT_EQ(parts.hour, c.hour);
        EXPECT_EQ(parts.minute, c.minute);
        EXPECT_EQ(parts.second, c.second);
        EXPECT_EQ(parts.dayOfWeek, c.dayOfWeek) << c.year;
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
    }
    const Clock::DateParts last = Clock::ticksToDate(Clock::MaxTicks);
    EXPECT_EQ(last.second, 59);
    EXPECT_EQ(last.millisecond, 999);
    // 123 milliseconds plus 9999 ticks is one tick short of 124, as a millisecond has 10000 ticks.
    // The result must be cut down, not rounded.
    EXPECT_EQ(Clock::ticksToDate(Clock::ticksFromDate(2021, 7, 4, 18, 5, 9) + 123 * Clock::TicksPerMillisecond + 9999)
                  .millisecond,
              123);
}

TEST_F(ClockTest, EveryDayOfTheCalendarConvertsBothWays) {
    // Walks all 3.6 million days, so every leap rule and cycle boundary is crossed.
    Clock::DateParts previous = Clock::ticksToDate(0);
    // Day 0 is 1 January of year 1, so the division gives the index of the last day. The loop
    // starts at 1 because previous already holds day 0.
    const std::int64_t lastDay = Clock::MaxTicks / Clock::TicksPerDay;
    for (std::int64_t day = 1; day <= lastDay; ++day) {
        // Noon makes the round trip carry an hour as well as a date.
        const std::int64_t ticks = day * Clock::TicksPerDay + 12 * Clock::TicksPerHour;
        const Clock::DateParts parts = Clock::ticksToDate(ticks);
        // An ASSERT ends the walk at the first bad day instead of reporting every later one too.
        ASSERT_EQ(Clock::ticksFromDate(parts.year, parts.month, parts.day, parts.hour), ticks) << day;
        ASSERT_EQ(parts.dayOfWeek, (previous.dayOfWeek + 1) % 7) << day;
        // Only three steps are allowed from one day to the next: a day later in the same month,
        // the first of the following month, or 1 January after a December. A skipped or repeated
        // date matches none of them.
        const bool nextDay = parts.year == previous.year && parts.month == previous.month &&
                             parts.day == previous.day + 1;
        const bool nextMonth = parts.year == previous.year && parts.month == previous.month + 1 && parts.day == 1;
        const bool nextYear = parts.year == previous.year + 1 && parts.month == 1 && parts.day == 1 &&
                              previous.month == 12;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << parts.year << "-" << parts.month << "-" << parts.day;
        previous = parts;
    }
    EXPECT_EQ(previous.year, 9999);
    EXPECT_EQ(previous.month, 12);
    EXPECT_EQ(previous.day, 31);
}

TEST_F(ClockTest, OutOfRangeInputIsLoggedAndDefaulted) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row has one field out of range. Nothing is carried over: hour 24 does not become
    // midnight of the next day.
    const std::vector<Case> invalid = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1},
    };
    for (const Case& c : invalid) {
        LogCapture log;
        // The fallback 0 is also the proper result for 1 January of year 1, so only the warning
        // tells the two apart.
        EXPECT_EQ(Clock::ticksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), 0)
            << c.year << "-" << c.month;
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }

    LogCapture log;
    // Ticks outside the calendar are moved to its nearer end: -1 reads as year 1, and the largest
    // integer as 31 December 9999.
    EXPECT_EQ(Clock::ticksToDate(-1).year, 1);
    const Clock::DateParts beyond = Clock::ticksToDate(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(beyond.year, 9999);
    EXPECT_EQ(beyond.day, 31);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(ClockTest, FormatsPatterns) {
    // Tuesday 2024-03-05 19:08:09.1234567
    const std::int64_t evening = Clock::ticksFromDate(2024, 3, 5, 19, 8, 9) + 1234567;
    // The time arguments are left out and default to midnight, which the 12-hour pattern must show
    // as 12 AM, not 00.
    const std::int64_t midnight = Clock::ticksFromDate(5, 11, 30);
    struct Case {
        std::int64_t ticks;
        const char* pattern;
        const char* expected;
    };
    // The length of a run of letters picks the form: d gives 5, dd 05, ddd Tue and dddd Tuesday.
    // Both y and yy give the last two digits of the year, while yyyyy pads it to five. Quoted text
    // is copied as it stands, and a backslash does the same for the one character after it.
    const std::vector<Case> cases = {
        {evening, "dd/MM/yyyy", "05/03/2024"},
        {evening, "HH:mm:ss", "19:08:09"},
        {evening, "yyyy-MM-dd", "2024-03-05"},
        {evening, "d/M/yy y", "5/3/24 24"},
        {evening, "ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
        {evening, "hh:mm tt h t", "07:08 PM 7 P"},
        {evening, "H:m:s.fff", "19:8:9.123"},
        {evening, "fffffff", "1234567"},
        {evening, "'day' d \"of\" M", "day 5 of 3"},
        {evening, "\\d\\\\d", "d\\5"},
        {evening, "[yyyy] #", "[2024] #"},
        {midnight, "dd/MM/yyyy hh tt", "30/11/0005 12 AM"},
        {midnight, "yyyyy", "00005"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Clock::formatDate(c.ticks, c.pattern), c.expected) << c.pattern;
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << c.pattern;
    }

    // A faulty pattern still yields text. An empty one falls back to date and time, an unclosed
    // quote runs to the end, eight f's, one more than the seven digits a tick can fill, are copied
    // as they are, and a trailing backslash is dropped.
    const std::vector<Case> bad = {
        {evening, "", "05/03/2024 19:08:09"},
        {evening, "dd 'unclosed", "05 unclosed"},
        {evening, "ffffffff", "ffffffff"},
        {evening, "dd\\", "05"},
    };
    for (const Case& c : bad) {
        LogCapture log;
        EXPECT_EQ(Clock::formatDate(c.ticks, c.pattern), c.expected) << c.pattern;
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << c.pattern;
    }
}

TEST_F(ClockTest, ParsesDayTextStrictly) {
    // An empty optional marks text that must be refused. Some of these have the right length of
    // ten characters, such as "+5/03/2024", so length alone cannot decide.
    const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
        {"05/03/2024", Clock::ticksFromDate(2024, 3, 5)},
        {"29/02/2024", Clock::ticksFromDate(2024, 2, 29)},
        {"01/01/0001", 0},
        {"31/12/9999", Clock::ticksFromDate(9999, 12, 31)},
        {"29/02/2023", std::nullopt},
        {"31/04/2024", std::nullopt},
        {"00/01/2024", std::nullopt},
        {"01/13/2024", std::nullopt},
        {"01/01/0000", std::nullopt},
        {"5/3/2024", std::nullopt},
        {"05/03/24", std::nullopt},
        {"05-03-2024", std::nullopt},
        {" 05/03/2024", std::nullopt},
        {"05/03/2024 ", std::nullopt},
        {"+5/03/2024", std::nullopt},
        {"ab/cd/efgh", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [input, expected] : cases) {
        // No valid date gives -1, so finding it unchanged afterwards shows that a refused text
        // leaves the output alone. Zero would not do, because 01/01/0001 parses to it.
        std::int64_t ticks = -1;
        EXPECT_EQ(Clock::parseDate(input, ticks), expected.has_value()) << '"' << input << '"';
        EXPECT_EQ(ticks, expected.value_or(-1)) << '"' << input << '"';
        if (expected) {
            // Accepted text must format back to exactly the same characters.
            EXPECT_EQ(Clock::formatDate(ticks, "dd/MM/yyyy"), input);
        }
    }
}

TEST_F(ClockTest, FixedClockCanBeSetAndAdvanced) {
    const std::int64_t lastSecondOfYear = Clock::ticksFromDate(2024, 12, 31, 23, 59, 59);
    // The extra 5000 ticks are half a millisecond, which the millisecond reading below has to
    // drop.
    Clock::setFixedNow(lastSecondOfYear + 5000);
    EXPECT_EQ(Clock::nowTicks(), lastSecondOfYear + 5000);
    EXPECT_EQ(Clock::nowTicks(), lastSecondOfYear + 5000); // does not move by itself
    EXPECT_EQ(Clock::nowMilliseconds(), (lastSecondOfYear + 5000) / 10000);
    EXPECT_EQ(Clock::todayText(), "31/12/2024");
    EXPECT_EQ(Clock::todayTicks(), Clock::ticksFromDate(2024, 12, 31));

    // One second on from 23:59:59 crosses midnight, so day, month and year all change together.
    Clock::advance(Clock::TicksPerSecond);
    EXPECT_EQ(Clock::todayText(), "01/01/2025");
    EXPECT_EQ(Clock::todayTicks(), Clock::ticksFromDate(2025, 1, 1));
    // Steps may be negative: two days back from 1 January 2025 is 30 December 2024.
    Clock::advance(-2 * Clock::TicksPerDay);
    EXPECT_EQ(Clock::todayText(), "30/12/2024");

    // Huge steps stop at the ends of the calendar instead of overflowing.
    Clock::advance(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Clock::nowTicks(), Clock::MaxTicks);
    Clock::advance(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Clock::nowTicks(), 0);

    LogCapture log;
    Clock::setFixedNow(-5);
    EXPECT_EQ(Clock::nowTicks(), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

// Sets the process's time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied into a string because the pointer from getenv may not stay valid
        // once setenv changes the variable.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value.
        tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set has to be removed, since an empty TZ does not mean the same
        // as none.
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST_F(ClockTest, RealClockReadsTheLocalZone) {
    // Builds the expected time apart from Clock: whole seconds since 1970, scaled to ticks and
    // moved to the year 1 origin.
    const auto utcTicksNow = [] {
        return Clock::UnixEpochTicks + static_cast<std::int64_t>(std::time(nullptr)) * Clock::TicksPerSecond;
    };
    // Five seconds cover the fraction that time() drops and the delay between the two readings.
    // Near today's tick counts a double is exact only to 128 ticks, about 13 microseconds, which
    // is far below this.
    const std::int64_t tolerance = 5 * Clock::TicksPerSecond;
    {
        ScopedTimeZone zone("UTC0");
        EXPECT_NEAR(static_cast<double>(Clock::nowTicks()), static_cast<double>(utcTicksNow()), tolerance);
    }
    {
        // POSIX zone text counts hours west of Greenwich, so the minus sign puts the zone to the
        // east.
        ScopedTimeZone zone("EAST-5"); // five hours ahead of universal time, no daylight saving
        EXPECT_NEAR(static_cast<double>(Clock::nowTicks()),
                    static_cast<double>(utcTicksNow() + 5 * Clock::TicksPerHour), tolerance);
        EXPECT_EQ(Clock::nowMilliseconds() / 1000, Clock::nowTicks() / Clock::TicksPerSecond);

        // On the real clock, advancing shifts it until the real clock is asked for again.
        Clock::advance(Clock::TicksPerDay);
        EXPECT_NEAR(static_cast<double>(Clock::nowTicks()),
                    static_cast<double>(utcTicksNow() + 5 * Clock::TicksPerHour + Clock::TicksPerDay), tolerance);
        Clock::setFixedNow(0);
        // The check that follows would fail if either the fixed 0 or the one-day shift from before
        // were still in effect.
        Clock::useRealClock();
        EXPECT_NEAR(static_cast<double>(Clock::nowTicks()),
                    static_cast<double>(utcTicksNow() + 5 * Clock::TicksPerHour), tolerance);
    }
}

} // namespace
