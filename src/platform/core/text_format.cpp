/*
 * Turns values into text and text back into numbers, with no use of the locale. `format` scans a
 * composite string and hands the inside of each "{...}" to `formatItem`, which picks the argument
 * and pads what `formatValue` makes of it; a placeholder that can't be formatted is logged and
 * copied through, so the rest still comes out. Floating-point text is built by `shortestText` by
 * default and by `fixedMagnitude` under "F" and "N". The parsers accept only a text that is a
 * number from end to end, blanks around it aside.
 */
#include "platform/core/text_format.h"

#include "platform/core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace engine::text {
namespace {

// Wider than any composite text needs; keeps a typo like "{0,99999999}" from allocating gigabytes.
constexpr int MaxAlignment = 1000;
// With the spare digits `fixedMagnitude` adds, this asks for at most 124 decimals, well inside its
// buffer.
constexpr int MaxPrecision = 99;
constexpr std::size_t MaxIndex = 1'000'000;

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view trimView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Reads a run of digits into a bounded count; false when there are none or it exceeds `limit`.
bool readCount(std::string_view text, std::size_t& pos, std::size_t limit, std::size_t& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = value * 10 + static_cast<std::size_t>(text[pos] - '0');
        // Tested after each digit, so `value` never grows past ten times the limit and a long run
        // of digits can't overflow it.
        if (value > limit) return false;
        ++pos;
    }
    return pos > start;
}

// Null for a finite value, so a caller can test and use the result in one `if`.
const char* nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return nullptr;
}

// The shortest round-trip digits laid out plainly or with an exponent (see the header).
template <typename T>
std::string shortestText(T value, int precisionDigits) {
    if (const char* special = nonFiniteText(static_cast<double>(value))) return special;
    char buffer[64];
    // Without a precision, `to_chars` writes the fewest digits that read back as the same T. That
    // is why T stays float for floats: 0.1f gives "0.1", while the same value widened to double
    // would give 0.10000000149011612.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer)); // "-d.ddde+XX"

    std::string out;
    if (!sci.empty() && sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    // `from_chars` accepts a leading '-' but not a '+', so the '+' is stepped over.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    // Zero keeps its sign: -0.0 becomes "-0".
    if (digits == "0") return out + "0";

    const int count = static_cast<int>(digits.size());
    // How many digits stand before the point; zero or less means the number starts with "0." and
    // that many extra zeros. 1500 has digits "15" and exponent 3, so 4.
    const int integerDigits = exponent + 1;
    // Exponent form starts where plain text would need padding zeros beyond `precisionDigits`, or
    // more than three zeros after "0.". For floats (7), 1e6 gives "1000000" and 1e7 gives "1E+07",
    // yet 16777216 stays plain since its eight digits are all significant. 0.00015 stays plain,
    // 0.000015 gives "1.5E-05".
    if (integerDigits > std::max(count, precisionDigits) || integerDigits < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (integerDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += digits;
    } else if (integerDigits >= count) {
        out += digits;
        // Fills up to the units place: "15" with four integer digits becomes "1500".
        out.append(static_cast<std::size_t>(integerDigits - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(integerDigits));
        out += '.';
        out.append(digits, static_cast<std::size_t>(integerDigits));
    }
    return out;
}

// Plain decimal text of |value| with exactly `decimals` decimals, halves of the exact binary
// value rounded away from zero; `negative` reports the sign worth showing.
std::string fixedMagnitude(double value, int decimals, bool& negative) {
    // 25 spare digits settle the rounding unless they read exactly "5000...": the exact value
    // may then lie on either side of the half, and only the full expansion (at most 1074
    // decimals for a double) tells which.
    constexpr int SpareDigits = 25;
    // No finite double has more decimals than this, so the expansion is exact and `to_chars` has
    // nothing left to round.
    constexpr int FullDecimals = 1074;
    char buffer[1500]; // 309 integer digits, the point and 1074 decimals at most
    auto expand = [&](int precision) {
        // The sign is left out here and reported through `negative` instead.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed,
                                     precision);
        return std::string(buffer, r.ptr);
    };
    std::string text = expand(decimals + SpareDigits);
    const std::size_t point = text.find('.');
    // The digits that will be dropped; their first one decides the rounding. `decimals` + 25 is
    // above zero, so the text has a point and the tail is never empty.
    std::string_view tail = std::string_view(text).substr(point + 1 + static_cast<std::size_t>(decimals));
    const bool looksLikeHalf = tail.front() == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos;
    if (looksLikeHalf) {
        text = expand(FullDecimals);
        tail = std::string_view(text).substr(point + 1 + static_cast<std::size_t>(decimals));
    }
    // 0.125 to two decimals has the tail "5000..." and gives 0.13. 2.675 is stored slightly below
    // that value, so its tail starts with 4 and it gives 2.67.
    const bool roundUp = tail.front() >= '5';

    // The point is taken out so that a carry can run from the decimals into the integer digits.
    std::string kept = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
    if (roundUp) {
        // Adds one in the last place: trailing nines turn to zeros and the digit before them goes
        // up. If all were nines, a new leading 1 is needed: 9.96 to one decimal goes from "99" to
        // "100", then "10.0".
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) kept.insert(kept.begin(), '1');
        else ++kept[i - 1];
    }
    // A value that rounds to zero loses its minus: -0.001 to two decimals is "0.00".
    negative = std::signbit(value) && kept.find_first_not_of('0') != std::string::npos;
    // Counted from the right end, so a digit added by the carry falls before the point.
    const std::size_t integerCount = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, integerCount);
    if (decimals > 0) out += '.' + kept.substr(integerCount);
    return out;
}

// Expects text without a sign, since a minus would be counted as a digit. A comma goes where a
// multiple of three digits remains before the point: "1234567.50" becomes "1,234,567.50".
std::string groupThousands(std::string_view plain) {
    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string out;
    for (std::size_t i = 0; i < point; ++i) {
        if (i > 0 && (point - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    out += plain.substr(point);
    return out;
}

std::string defaultText(const FormatArg& arg) {
    switch (arg.kind()) {
    case FormatArg::Kind::Integer:
        return std::string(arg.negative() ? "-" : "").append(std::to_string(arg.magnitude()));
    // Narrowed back to float so that `shortestText` looks for the shortest float digits, not the
    // longer double ones.
    case FormatArg::Kind::Float: return floatToText(static_cast<float>(arg.number()));
    case FormatArg::Kind::Double: return doubleToText(arg.number());
    case FormatArg::Kind::Text: return std::string(arg.textValue());
    case FormatArg::Kind::Bool: return arg.boolValue() ? "True" : "False";
    }
    return {};
}

// One value through a format like "D2"; nullopt with `error` set when the format does not apply.
std::optional<std::string> formatValue(const FormatArg& arg, std::string_view pattern, std::string& error) {
    // Text and booleans ignore their pattern, even one that a number would be refused for.
    if (arg.kind() == FormatArg::Kind::Text || arg.kind() == FormatArg::Kind::Bool || pattern.empty()) {
        return defaultText(arg);
    }
    const char letter = asciiUpper(pattern.front());
    std::size_t pos = 1;
    std::size_t precision = 0;
    const bool hasPrecision = pos < pattern.size();
    // The count must reach the end of the pattern: "F" and "F2" pass, "F2x" and "F100" are
    // refused.
    if (hasPrecision && (!readCount(pattern, pos, MaxPrecision, precision) || pos != pattern.size())) {
        error = fmt::format("format \"{}\" is not a letter followed by at most {} as a count", pattern, MaxPrecision);
        return std::nullopt;
    }
    const bool isInteger = arg.kind() == FormatArg::Kind::Integer;
    switch (letter) {
    case 'G':
        // "G" takes no count; "G3" leaves the switch and ends in the unknown-format error.
        if (hasPrecision) break;
        return defaultText(arg);
    case 'D': {
        if (!isInteger) {
            error = fmt::format("format \"{}\" needs an integer argument", pattern);
            return std::nullopt;
        }
        std::string digits = std::to_string(arg.magnitude());
        // The count is a minimum of digits and leaves out the sign: -7 under "D4" is "-0007".
        if (digits.size() < precision) digits.insert(0, precision - digits.size(), '0');
        return (arg.negative() ? "-" : "") + digits;
    }
    case 'F':
    case 'N': {
        const int decimals = hasPrecision ? static_cast<int>(precision) : 2;
        std::string plain;
        bool negative = false;
        // Integers skip the trip through double, which could lose low digits of a large one; their
        // decimals are just zeros.
        if (isInteger) {
            plain = std::to_string(arg.magnitude());
            if (decimals > 0) plain += '.' + std::string(static_cast<std::size_t>(decimals), '0');
            negative = arg.negative();
        } else {
            // Must come before `fixedMagnitude`, which relies on finding a decimal point in the
            // expanded text.
            if (const char* special = nonFiniteText(arg.number())) return std::string(special);
            plain = fixedMagnitude(arg.number(), decimals, negative);
        }
        // Grouping has to happen before the minus is put in front.
        if (letter == 'N') plain = groupThousands(plain);
        return (negative ? "-" : "") + plain;
    }
    default: break;
    }
    error = fmt::format("unknown format \"{}\"", pattern);
    return std::nullopt;
}

// The inside of one "{...}": index, optional alignment, optional format.
std::optional<std::string> formatItem(std::string_view item, std::span<const FormatArg> args, std::string& error) {
    // Reads, for example, "0,-8:F2": argument 0, left-aligned to 8, format "F2". No blank may
    // stand before the index.
    std::size_t pos = 0;
    std::size_t index = 0;
    if (!readCount(item, pos, MaxIndex, index)) {
        error = fmt::format("the placeholder does not start with an argument index up to {}", MaxIndex);
        return std::nullopt;
    }
    while (pos < item.size() && item[pos] == ' ') ++pos;
    int alignment = 0;
    if (pos < item.size() && item[pos] == ',') {
        ++pos;
        while (pos < item.size() && item[pos] == ' ') ++pos;
        const bool left = pos < item.size() && item[pos] == '-';
        if (left) ++pos;
        std::size_t width = 0;
        if (!readCount(item, pos, MaxAlignment, width)) {
            error = fmt::format("the alignment is not a whole number up to {}", MaxAlignment);
            return std::nullopt;
        }
        while (pos < item.size() && item[pos] == ' ') ++pos;
        alignment = left ? -static_cast<int>(width) : static_cast<int>(width);
    }
    std::string_view pattern;
    if (pos < item.size()) {
        if (item[pos] != ':') {
            error = "unexpected text after the argument index";
            return std::nullopt;
        }
        // Everything after the colon is taken as it stands, blanks included. An empty pattern, as
        // in "{0:}", gives the default text.
        pattern = item.substr(pos + 1);
    }
    // Checked once the syntax has been read, so a malformed placeholder is reported as such even
    // if its index is also too high.
    if (index >= args.size()) {
        error = fmt::format("argument {} is missing ({} given)", index, args.size());
        return std::nullopt;
    }
    std::optional<std::string> value = formatValue(args[index], pattern, error);
    if (!value) return std::nullopt;
    // A minimum width in chars: longer text is not cut. For 42, "{0,5}" puts three spaces before
    // it and "{0,-5}" three after it.
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    if (value->size() < width) {
        if (alignment > 0) value->insert(0, width - value->size(), ' ');
        else value->append(width - value->size(), ' ');
    }
    return value;
}

// `position` is the zero-based char offset of the offending brace in `composite`.
void warnBadFormat(std::string_view composite, std::size_t position, std::string_view reason) {
    Log::warning(fmt::format("text format: {} at position {} of \"{}\"; left as written", reason, position, composite));
}

// Takes an optional sign and then digits only, so "+", "1.0" and "1 2" fail. `out` is written on
// success alone, which lets callers preset a fallback.
template <typename T>
bool parseInteger(std::string_view text, T& out) {
    std::string_view s = trimView(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further: for a 32-bit int the limit is 2147483647, or
    // 2147483648 after a minus.
    const U limit = negative ? static_cast<U>(static_cast<U>(std::numeric_limits<T>::max()) + 1U)
                             : static_cast<U>(std::numeric_limits<T>::max());
    U value = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        const U digit = static_cast<U>(c - '0');
        // Asks whether value * 10 + digit would pass the limit, without computing it and wrapping
        // round. With value 214748364 and digit 8, the bound is 214748363 for a positive int, so
        // it fails; after a minus it is 214748364, so it passes.
        if (value > (limit - digit) / 10U) return false;
        value = static_cast<U>(value * 10U + digit);
    }
    // Unsigned negation then conversion keeps the most negative value without overflow.
    out = negative ? static_cast<T>(static_cast<U>(U{0} - value)) : static_cast<T>(value);
    return true;
}

// For a decimal text that from_chars found out of float range: does it name a huge magnitude
// (true) or a tiny one (false)? Only the position of the first significant digit matters.
bool isHugeMagnitude(std::string_view mantissa, std::string_view exponentText) {
    long long exponent = 0;
    bool exponentNegative = false;
    std::size_t i = 0;
    if (i < exponentText.size() && (exponentText[i] == '+' || exponentText[i] == '-')) {
        exponentNegative = exponentText[i] == '-';
        ++i;
    }
    for (; i < exponentText.size(); ++i) {
        // Capped so that an exponent of any length can't overflow; the caller has already checked
        // that these are digits.
        exponent = std::min(exponent * 10 + (exponentText[i] - '0'), 1'000'000'000LL);
    }
    if (exponentNegative) exponent = -exponent;

    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // The power of ten of the first nonzero digit: 2 for "123.4", -3 for "0.001".
    const long long leading = first < point ? static_cast<long long>(point - first - 1)
                                            : -static_cast<long long>(first - point);
    // Zero is a good enough divide, as texts out of float range lie far to either side: "0.001e50"
    // gives -3 + 50 = 47, so huge.
    return leading + exponent > 0;
}

} // namespace

// Walks the text once, left to right. Doubled braces stand for single ones, and whatever is wrong
// costs a warning, never the rest of the text.
std::string format(std::string_view composite, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(composite.size() + 16);
    std::size_t i = 0;
    while (i < composite.size()) {
        const char c = composite[i];
        const bool doubled = i + 1 < composite.size() && composite[i + 1] == c;
        if (c == '{') {
            if (doubled) {
                out += '{';
                i += 2;
                continue;
            }
            const std::size_t close = composite.find('}', i + 1);
            const std::size_t nextOpen = composite.find('{', i + 1);
            // With no further "{", `nextOpen` is npos and can't be below `close`. In "{0 and {1}",
            // the second brace comes before the "}", so the first counts as unclosed and "{1}"
            // still formats.
            if (close == std::string_view::npos || nextOpen < close) {
                // Copy up to the next brace so a later, well-formed placeholder still formats.
                const std::size_t end = std::min(nextOpen, composite.size());
                warnBadFormat(composite, i, "unclosed \"{\"");
                out.append(composite.substr(i, end - i));
                i = end;
                continue;
            }
            std::string error;
            if (auto value = formatItem(composite.substr(i + 1, close - i - 1), args, error)) {
                // Scanning goes on in `composite`, so braces inside an argument's text are never
                // read as placeholders.
                out += *value;
            } else {
                warnBadFormat(composite, i, error);
                out.append(composite.substr(i, close - i + 1));
            }
            i = close + 1;
        } else if (c == '}') {
            if (!doubled) warnBadFormat(composite, i, "lone \"}\"");
            out += '}';
            i += doubled ? 2 : 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The span only borrows the list's array, which lives until this call returns.
std::string format(std::string_view composite, std::initializer_list<FormatArg> args) {
    return format(composite, std::span<const FormatArg>(args.begin(), args.size()));
}

// The 7 and 15 set where exponents begin and round nothing away: 0.1 + 0.2 as a double still shows
// "0.30000000000000004".
std::string floatToText(float value) { return shortestText(value, 7); }
std::string doubleToText(double value) { return shortestText(value, 15); }

double roundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below; // exact: both lie within one unit of each other
    double result = below;
    // On an exact half, an odd `below` moves up and an even one stays: 2.5 gives 2, 3.5 gives 4,
    // and -2.5 has `below` -3, so it gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
    // -0.4 rounds to -0, as the value's own sign says.
    return result == 0.0 ? std::copysign(0.0, value) : result;
}

int roundToInt(float value) {
    if (std::isnan(value)) {
        Log::warning("roundToInt: NaN has no nearest integer; using 0");
        return 0;
    }
    // Compared as double because INT_MAX has no exact float. The range checks must precede the
    // cast, which is undefined for a value int can't hold; infinities end at the matching limit.
    const double rounded = roundHalfToEven(static_cast<double>(value));
    if (rounded > static_cast<double>(INT_MAX)) {
        Log::warning(fmt::format("roundToInt: {} is beyond the int range; using {}", floatToText(value), INT_MAX));
        return INT_MAX;
    }
    if (rounded < static_cast<double>(INT_MIN)) {
        Log::warning(fmt::format("roundToInt: {} is beyond the int range; using {}", floatToText(value), INT_MIN));
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

// Gives 0 for malformed or out-of-range text as well as for a real zero; `tryParseInt` tells them
// apart.
int parseIntLenient(std::string_view text) {
    int value = 0;
    return parseInteger(text, value) ? value : 0;
}

long long parseInt64Lenient(std::string_view text) {
    long long value = 0;
    return parseInteger(text, value) ? value : 0;
}

bool tryParseInt(std::string_view text, int& out) { return parseInteger(text, out); }
bool tryParseInt64(std::string_view text, long long& out) { return parseInteger(text, out); }

bool tryParseFloat(std::string_view text, float& out) {
    std::string_view s = trimView(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign before NaN is accepted and has no effect.
    if (equalsIgnoreCase(s, "NaN")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (equalsIgnoreCase(s, "Infinity")) {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }

    // Checked here rather than left to from_chars, which would also take "inf", "nan(...)"
    // and stop quietly at the first character it does not know.
    std::size_t pos = 0;
    std::size_t mantissaDigits = 0;
    while (pos < s.size() && isDigit(s[pos])) ++pos, ++mantissaDigits;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        while (pos < s.size() && isDigit(s[pos])) ++pos, ++mantissaDigits;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." doesn't.
    if (mantissaDigits == 0) return false;
    const std::string_view mantissa = s.substr(0, pos);
    std::string_view exponentText;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        const std::size_t exponentStart = ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
        const std::size_t digitsStart = pos;
        while (pos < s.size() && isDigit(s[pos])) ++pos;
        // An "e" must be followed by digits, so "1e" and "1e+" fail.
        if (pos == digitsStart) return false;
        exponentText = s.substr(exponentStart, pos - exponentStart);
    }
    if (pos != s.size()) return false;

    float value = 0.0f;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // `from_chars` leaves `value` untouched in this case, so the result is chosen here and still
    // counts as a success: "1e39" gives infinity, "1e-60" gives 0.
    if (result.ec == std::errc::result_out_of_range) {
        value = isHugeMagnitude(mantissa, exponentText) ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (result.ec != std::errc() || result.ptr != s.data() + s.size()) {
        return false;
    }
    // The sign was taken off up front because `from_chars` refuses a '+'; putting it back here
    // also keeps "-0" as negative zero.
    out = negative ? -value : value;
    return true;
}

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay intact.
std::string toLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), asciiLower);
    return out;
}

std::string toUpper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), asciiUpper);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because `std::equal` reads as many chars from `b` as `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// Always gives one piece more than there are separators, empty ones included: "a,,b" gives "a",
// "", "b", and an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

} // namespace engine::text
