/*
 * Checks the engine::text helpers: composite formatting, number to text and back, rounding,
 * lenient parsing and ASCII string handling. Most tests walk a table of inputs and expected
 * results, and where a warning is part of the contract each row gets its own LogCapture. The
 * shared theme is that bad input is survivable: a bad placeholder stays in the text, a failed
 * tryParse leaves its output alone, and a number without an int is clamped. Number texts are also
 * fed back through a parser to show that no bits are lost.
 */
#include "platform/core/log.h"
#include "platform/core/text_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
namespace text = engine::text;

constexpr float FloatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float FloatInf = std::numeric_limits<float>::infinity();

// One row for both the good and the bad placeholder tables. The arguments sit in a vector so that
// a row can hold none or several, of mixed types, and go to format() as a span.
struct FormatCase {
    const char* composite;
    std::vector<text::FormatArg> args;
    const char* expected;
};

// Covers each format letter, alignment and brace escapes. D pads the digits without counting the
// minus, so -5 as D3 is "-005". A positive alignment pads on the left and a negative one on the
// right, and text longer than the width is not cut. In "{{{0}}}" the first pair gives a brace,
// then comes the placeholder, then the last pair gives the closing brace.
TEST(TextFormat, FormatsPlaceholders) {
    // Some rows guard awkward values. The lowest int64 has a magnitude that int64 cannot hold, and
    // its 19 digits get six zeros under D25. -999.96 as N1 rounds to 1000.0 before grouping, so it
    // gains a comma. -0.001 as F2 loses its sign once every digit left is zero.
    const std::vector<FormatCase> cases = {
        {"{0} coins, {1:D2}", {5, 7}, "5 coins, 07"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"no placeholders", {1}, "no placeholders"},
        {"{0:D2}:{1:D2}:{2:D2}", {25, 0, 5}, "25:00:05"},
        {"{0:D}:{1:D2}", {3, 9}, "3:09"},
        {"{0:d3}", {7}, "007"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:D2}", {123}, "123"},
        {"{0:D2}", {-123}, "-123"},
        {"{0:D25}", {std::numeric_limits<std::int64_t>::min()}, "-0000009223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234}, "-1,234"},
        {"{0:N0}", {999}, "999"},
        {"{0:N0}", {0}, "0"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N}", {1000000}, "1,000,000.00"},
        {"{0:N1}", {-999.96}, "-1,000.0"},
        {"{0:F2}", {3.14159}, "3.14"},
        {"{0:F}", {2.0f}, "2.00"},
        {"{0:F2}", {5}, "5.00"},
        {"{0:F0}", {2.5}, "3"}, // an exact half goes away from zero
        {"{0:F0}", {-1.5f}, "-2"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.00"}, // the double lies just below 1.005
        {"{0:F0}", {99.5}, "100"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:F3}", {1e20}, "100000000000000000000.000"},
        {"{0:F2}", {FloatNaN}, "NaN"},
        {"{0:N0}", {-FloatInf}, "-Infinity"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1e-7f}, "1E-07"},
        {"{0:G}", {2.5f}, "2.5"},
        {"{0} {1}", {true, false}, "True False"},
        {"{0:D2}", {"ab"}, "ab"}, // texts ignore formats
        {"[{0}]", {'x'}, "[x]"},
        {"[{0}]", {static_cast<const char*>(nullptr)}, "[]"},
        {"{0,4}|{0,-4}|{0,2}", {7}, "   7|7   | 7"},
        {"{0,2}", {"long"}, "long"},
        {"{0 , 3:D2}", {7}, " 07"},
        {"{{{0}}}", {5}, "{5}"},
        {"{{0}} }}", {5}, "{0} }"},
    };
    for (const FormatCase& c : cases) {
        // A fresh capture for each row, so the count below is that row's alone.
        LogCapture log;
        EXPECT_EQ(text::format(c.composite, std::span<const text::FormatArg>(c.args)), c.expected) << c.composite;
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << c.composite;
    }
}

// The variadic form has to turn each C++ type into the right kind of argument: owned strings,
// views, 64-bit integers beyond the int range, floats and bools.
TEST(TextFormat, VariadicFormMatchesArgumentList) {
    const std::string name = "Archer";
    const std::string_view tag = "boss";
    EXPECT_EQ(text::format("{0} coins, {1:D2}", 5, 7), "5 coins, 07");
    EXPECT_EQ(text::format("{0}/{1}/{2}/{3}/{4}", name, tag, 3000000000LL, 2.5f, true),
              "Archer/boss/3000000000/2.5/True");
    // int8_t is a character type in practice, so this makes sure it is written as a number and not
    // as a character.
    EXPECT_EQ(text::format("{0}", static_cast<std::int8_t>(-3)), "-3");
    // Escapes are still resolved when there are no arguments at all.
    EXPECT_EQ(text::format("{{}}"), "{}");
    EXPECT_EQ(text::format("{0}+{1}", {1, 2}), "1+2");
}

// A placeholder that cannot be filled is copied through unchanged with one warning, and formatting
// carries on after it.
TEST(TextFormat, BadPlaceholdersAreLoggedAndLeftAsWritten) {
    // In "{0{1}" the second opening brace ends the first placeholder: "{0" is kept as written and
    // {1} becomes 2, giving "{02". The other rows cover a missing argument, a D format on a float,
    // an unknown letter, a precision or width that is too large, and an index too long for an
    // integer.
    const std::vector<FormatCase> cases = {
        {"{2} coins", {1}, "{2} coins"},
        {"{0}", {}, "{0}"},
        {"total {0", {1}, "total {0"},
        {"{0{1}", {1, 2}, "{02"},
        {"a}b", {}, "a}b"},
        {"{0:D2}", {1.5f}, "{0:D2}"},
        {"{0:Q}", {1}, "{0:Q}"},
        {"{0:D100}", {1}, "{0:D100}"},
        {"{0:Dx}", {1}, "{0:Dx}"},
        {"{0:G5}", {1.5}, "{0:G5}"},
        {"{x}", {1}, "{x}"},
        {"{}", {1}, "{}"},
        {"{-1}", {1}, "{-1}"},
        {"{0,}", {1}, "{0,}"},
        {"{0,99999}", {1}, "{0,99999}"},
        {"{0 x}", {1}, "{0 x}"},
        {"{99999999999999999999}", {1}, "{99999999999999999999}"},
    };
    for (const FormatCase& c : cases) {
        LogCapture log;
        EXPECT_EQ(text::format(c.composite, std::span<const text::FormatArg>(c.args)), c.expected) << c.composite;
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << c.composite;
    }
    // Each bad placeholder is reported on its own, and the good ones between them still format.
    LogCapture log;
    // Only {2:X} is bad, as there are just two arguments. The placeholders on both sides of it
    // still format, the last one padded to two columns.
    EXPECT_EQ(text::format("{1} {0} {2:X} {0,-2}|", 4, "b"), "b 4 {2:X} 4 |");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(text::format("{5}} {", 1), "{5}} {");
    // The capture is still the one from above, so its one warning counts too. This text adds
    // three: {5} has no argument, the brace after it stands alone, and the last one is never
    // closed.
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
    // The warning quotes the whole composite text, which lets a reader of the log find the string
    // at fault.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "{5}} {"));
}

// The text is the shortest one that reads back to the same value, so 0.1f is "0.1" and not the
// longer decimal it really holds.
TEST(TextFormat, FloatTextIsShortestRoundTrip) {
    // The switch to exponent form depends on the digits as well as the size: 1e7 has one
    // significant digit and becomes "1E+07", while 16777216, larger still, needs all eight and
    // stays plain. On the small side 0.0001 is plain and 0.00001 is not. Exponents have at least
    // two digits, and negative zero keeps its sign.
    const std::vector<std::pair<float, const char*>> floats = {
        {20.0f, "20"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-3.75f, "-3.75"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.7f, "123456.7"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {1e7f, "1E+07"},
        {1.5e20f, "1.5E+20"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {FloatNaN, "NaN"},
        {FloatInf, "Infinity"},
        {-FloatInf, "-Infinity"},
    };
    for (const auto& [value, expected] : floats) EXPECT_EQ(text::floatToText(value), expected) << expected;

    // For doubles the plain form reaches further: 1e14 is written out and 1e15 is not. 0.1 + 0.2
    // needs 17 digits to be told apart from 0.3.
    const std::vector<std::pair<double, const char*>> doubles = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {-2.5e-300, "-2.5E-300"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : doubles) EXPECT_EQ(text::doubleToText(value), expected) << expected;
}

TEST(TextFormat, EveryFloatTextReadsBackToTheSameBits) {
    std::mt19937 bits(1234);
    for (int i = 0; i < 20000; ++i) {
        // Random bits taken as a float reach tiny, huge and negative values alike, which evenly
        // drawn numbers would hardly do. Infinities and NaNs are skipped, since the text "NaN"
        // cannot carry a NaN's exact bits.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (!std::isfinite(value)) continue;
        const std::string written = text::floatToText(value);
        float readBack = 0.0f;
        ASSERT_TRUE(text::tryParseFloat(written, readBack)) << written;
        // Compared as bits because 0.0 == -0.0 would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(readBack), std::bit_cast<std::uint32_t>(value)) << written;

        // Widened to 64 bits before the shift, so that the upper half is not shifted out.
        const double wide = std::bit_cast<double>(static_cast<std::uint64_t>(bits()) << 32 | bits());
        if (!std::isfinite(wide)) continue;
        const std::string wideText = text::doubleToText(wide);
        double wideBack = 0.0;
        const auto r = std::from_chars(wideText.data(), wideText.data() + wideText.size(), wideBack);
        // from_chars stops at the first character it cannot use, so reaching the end shows that
        // the whole text was one number.
        ASSERT_EQ(r.ptr, wideText.data() + wideText.size()) << wideText;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(wideBack), std::bit_cast<std::uint64_t>(wide)) << wideText;
    }
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 4503599627370497 is 2^52 + 1,
// where doubles have no fraction left; adding 0.5 and cutting would turn it into the next even
// number, so such values must come back as they are.
TEST(TextFormat, RoundsHalvesToEven) {
    const std::vector<std::pair<double, double>> cases = {
        {2.5, 2.0},
        {3.5, 4.0},
        {-2.5, -2.0},
        {-3.5, -4.0},
        {0.5, 0.0},
        {1.5, 2.0},
        {12.5, 12.0},
        {2.4999999, 2.0},
        {2.5000001, 3.0},
        {-7.6, -8.0},
        {4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(text::roundHalfToEven(value), expected) << value;
    // The result is negative zero, which == cannot tell from zero.
    EXPECT_TRUE(std::signbit(text::roundHalfToEven(-0.4)));
    EXPECT_TRUE(std::isnan(text::roundHalfToEven(std::nan(""))));
    EXPECT_EQ(text::roundHalfToEven(-INFINITY), -INFINITY);
}

// Halves go to even as above. A value outside the int range goes to the nearest limit and NaN goes
// to 0, with one warning each. -2^31 is itself an int and passes silently, while +2^31 is one too
// many and warns.
TEST(TextFormat, RoundToIntClampsAndLogsWhatHasNoInt) {
    struct Case {
        float value;
        int expected;
        int warnings;
    };
    const std::vector<Case> cases = {
        {2.5f, 2, 0},
        {3.5f, 4, 0},
        {-0.5f, 0, 0},
        {12.5f, 12, 0},
        {-2.5f, -2, 0},
        {2147483520.0f, 2147483520, 0}, // the largest float below 2^31
        {-2147483648.0f, std::numeric_limits<int>::min(), 0},
        {2147483648.0f, std::numeric_limits<int>::max(), 1},
        {-3e9f, std::numeric_limits<int>::min(), 1},
        {FloatInf, std::numeric_limits<int>::max(), 1},
        {FloatNaN, 0, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(text::roundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings) << c.value;
    }
}

TEST(TextFormat, ParsesIntegersLeniently) {
    // Invalid texts (valid = false) read 0 leniently and leave tryParse's output alone.
    struct Case {
        const char* input;
        bool valid;
        long long expected;
    };
    // Spaces around the number and a sign directly before the digits are fine. The rest must be
    // digits to the end, so "12a" is refused as a whole and not read as 12.
    const std::vector<Case> narrow = {
        {"42", true, 42},
        {"  -12  ", true, -12},
        {"+7", true, 7},
        {"\t9\r\n", true, 9},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"- 5", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"0x10", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"1e3", false, 0},
    };
    for (const Case& c : narrow) {
        EXPECT_EQ(text::parseIntLenient(c.input), c.expected) << '"' << c.input << '"';
        // No valid row expects -99, so finding it afterwards proves that a failed parse wrote
        // nothing.
        int out = -99;
        EXPECT_EQ(text::tryParseInt(c.input, out), c.valid) << '"' << c.input << '"';
        EXPECT_EQ(out, c.valid ? c.expected : -99) << '"' << c.input << '"';
    }

    // 2147483648 is refused as an int above and accepted here. The last values move the same check
    // to the 64-bit limits, one inside and one outside on each side.
    const std::vector<Case> wide = {
        {" -12 ", true, -12},
        {"2147483648", true, 2147483648LL},
        {"9223372036854775807", true, std::numeric_limits<long long>::max()},
        {"-9223372036854775808", true, std::numeric_limits<long long>::min()},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"12 coins", false, 0},
        {"", false, 0},
    };
    for (const Case& c : wide) {
        EXPECT_EQ(text::parseInt64Lenient(c.input), c.expected) << '"' << c.input << '"';
        long long out = -99;
        EXPECT_EQ(text::tryParseInt64(c.input, out), c.valid) << '"' << c.input << '"';
        EXPECT_EQ(out, c.valid ? c.expected : -99) << '"' << c.input << '"';
    }
}

// The point is the decimal sign whatever the machine's locale, so "1,5" and "1 000" are refused.
TEST(TextFormat, ParsesFloatsInOneCulture) {
    struct Case {
        const char* input;
        bool valid;
        float expected;
    };
    // A number too large or too small for a float is still valid: it becomes infinity or zero and
    // keeps its sign. The exponents with twenty digits check that this also holds when the
    // exponent itself fits no integer. "Infinity" is read in either case, but the short "inf" is
    // not.
    const std::vector<Case> cases = {
        {"1.5", true, 1.5f},
        {" -2.25 ", true, -2.25f},
        {"+3", true, 3.0f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"1e3", true, 1000.0f},
        {"1.5E-3", true, 0.0015f},
        {"0.1", true, 0.1f},
        {"3.4028235e38", true, std::numeric_limits<float>::max()},
        {"1e-45", true, std::numeric_limits<float>::denorm_min()},
        {"1e40", true, FloatInf},
        {"-1e-99999999999999999999", true, -0.0f},
        {"1e99999999999999999999", true, FloatInf},
        {"-1e40", true, -FloatInf},
        {"0.00000000000000000000000000000000000000000000000001", true, 0.0f},
        {"123456789012345678901234567890123456789012345678901234567890", true, FloatInf},
        {"Infinity", true, FloatInf},
        {"-infinity", true, -FloatInf},
        {"inf", false, 0.0f},
        {"1,5", false, 0.0f},
        {"1 000", false, 0.0f},
        {"", false, 0.0f},
        {".", false, 0.0f},
        {"-", false, 0.0f},
        {"e5", false, 0.0f},
        {"1e", false, 0.0f},
        {"1e+", false, 0.0f},
        {"1.2.3", false, 0.0f},
        {"0x1p3", false, 0.0f},
        {"abc", false, 0.0f},
        {"++1", false, 0.0f},
    };
    for (const Case& c : cases) {
        float out = -99.0f;
        EXPECT_EQ(text::tryParseFloat(c.input, out), c.valid) << '"' << c.input << '"';
        if (c.valid) {
            // Bits again, because the row expecting -0.0f would also pass with 0.0f under ==.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(out), std::bit_cast<std::uint32_t>(c.expected)) << c.input;
        } else {
            EXPECT_EQ(out, -99.0f) << c.input;
        }
    }
    // NaN has its own loop because it equals nothing, itself included, and its bits are not fixed.
    // Starting from 0 shows that the output was written.
    for (const char* nan : {"NaN", "nan", " -NaN "}) {
        float out = 0.0f;
        EXPECT_TRUE(text::tryParseFloat(nan, out)) << nan;
        EXPECT_TRUE(std::isnan(out)) << nan;
    }
}

TEST(TextFormat, CaseSplitAndTrim) {
    EXPECT_EQ(text::toLower("AbC-\xC3\x89z"), "abc-\xC3\x89z"); // bytes beyond ASCII stay as they are
    EXPECT_EQ(text::toUpper("abC-9_\xC3\xA9"), "ABC-9_\xC3\xA9");
    EXPECT_TRUE(text::equalsIgnoreCase("English", "ENGLISH"));
    EXPECT_FALSE(text::equalsIgnoreCase("a", "ab"));
    EXPECT_FALSE(text::equalsIgnoreCase("[", "{")); // one case bit apart, but not letters
    EXPECT_TRUE(text::equalsIgnoreCase("", ""));

    // Splitting keeps empty pieces and spaces, so the result has one piece more than there are
    // commas, and an empty text gives one empty piece.
    const std::vector<std::pair<const char*, std::vector<std::string>>> splits = {
        {"a,b,c", {"a", "b", "c"}}, {"a,,b", {"a", "", "b"}},    {",", {"", ""}}, {"", {""}},
        {"abc", {"abc"}},           {" a , b ", {" a ", " b "}},
    };
    for (const auto& [input, pieces] : splits) EXPECT_EQ(text::split(input, ','), pieces) << '"' << input << '"';

    EXPECT_EQ(text::trim("  x y \t\r\n"), "x y");
    EXPECT_EQ(text::trim("   "), "");
    EXPECT_EQ(text::trim(""), "");
    EXPECT_EQ(text::trim("\vx"), "x");
}

} // namespace
