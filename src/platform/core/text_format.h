#pragma once
// Number and text helpers with one fixed, culture-free behaviour, so a label, a stored value
// and a log line read the same on every machine: "." is the decimal point, "," groups
// thousands, booleans read "True"/"False", non-finite floats read "NaN", "Infinity" and
// "-Infinity". Nothing here throws; bad formats log a warning and degrade as each function says.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::text {

/// One argument of `format`. It does not own text: build it in the call that formats it.
class FormatArg {
public:
    enum class Kind { Integer, Float, Double, Text, Bool };

    FormatArg(bool value) : kind_(Kind::Bool), boolValue_(value) {}
    FormatArg(char value) : kind_(Kind::Text), isChar_(true), charValue_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) : kind_(Kind::Integer) {
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            // Through unsigned arithmetic so the most negative value keeps its magnitude.
            magnitude_ = negative_ ? 0ULL - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                   : static_cast<std::uint64_t>(value);
        } else {
            magnitude_ = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(float value) : kind_(Kind::Float), number_(value) {}
    FormatArg(double value) : kind_(Kind::Double), number_(value) {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    /// A null pointer reads as empty text.
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? std::string_view(value) : std::string_view()) {}

    Kind kind() const { return kind_; }
    bool negative() const { return negative_; }
    std::uint64_t magnitude() const { return magnitude_; }
    double number() const { return number_; }
    bool boolValue() const { return boolValue_; }
    std::string_view textValue() const { return isChar_ ? std::string_view(&charValue_, 1) : text_; }

private:
    Kind kind_;
    bool boolValue_ = false;
    bool negative_ = false;
    bool isChar_ = false;
    char charValue_ = '\0';
    std::uint64_t magnitude_ = 0;
    double number_ = 0.0; // a float argument is kept exactly, widened
    std::string_view text_;
};

/// Composite formatting: "{index[,alignment][:format]}" with indices in any order, repeated
/// or unused; "{{" and "}}" are literal braces. Alignment pads with blanks to that width, on
/// the left when positive, on the right when negative.
/// Formats (letter case does not matter):
///   D[n]  integers only: at least n digits, zero-padded after the sign (-5 with D3 is "-005").
///   F[n]  fixed n decimals (default 2); N[n] the same with "," between thousands.
///   G     the default text (what an argument without a format gives).
/// F and N round halves of the exact value away from zero (2.5 with F0 is "3") and drop the
/// sign of a value that shows as zero ("-0.001" with F2 is "0.00").
/// Texts and booleans ignore any format. A placeholder that cannot be formatted (index out of
/// range, unknown format, D on a float, unclosed brace) is logged as a warning and left in
/// the result exactly as it stood.
std::string format(std::string_view composite, std::span<const FormatArg> args);
std::string format(std::string_view composite, std::initializer_list<FormatArg> args);

/// The form callers write: `engine::text::format("{0} coins, {1:D2}", 5, 7)`.
template <typename... Args>
std::string format(std::string_view composite, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(false)}; // the sentinel keeps the array non-empty
    return format(composite, std::span<const FormatArg>(list, sizeof...(Args)));
}

/// The shortest text that reads back as the same value: 20 is "20", 2.5 is "2.5", 0.1f is
/// "0.1". Magnitudes from 0.0001 up to below 1e7 (float) or 1e15 (double) are written plainly,
/// and longer ones too while every shortest digit is needed (16777216f is "16777216"); the
/// rest take the exponent form, an upper-case E and a signed exponent of at least two digits:
/// 1e-7f is "1E-07", 1e7f is "1E+07", 1.5e20 is "1.5E+20".
/// Negative zero keeps its sign ("-0"); NaN is "NaN", infinities "Infinity" and "-Infinity".
std::string floatToText(float value);
std::string doubleToText(double value);

/// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
/// Non-finite values come back unchanged.
double roundHalfToEven(double value);
/// As `roundHalfToEven`; NaN gives 0 and values beyond the int range give its nearest end,
/// both with a logged warning.
int roundToInt(float value);

/// Decimal integers the ordinary way: blanks (space, tab, line breaks) before and after, an
/// optional "+" or "-", then digits only. Empty text, anything else, or a value out of the
/// type's range gives 0 without a log: 0 is the documented answer for stored values that are
/// missing or unreadable. Callers for whom a failure matters use the `tryParse` forms.
int parseIntLenient(std::string_view text);
long long parseInt64Lenient(std::string_view text);
/// Same rules; false (and `out` untouched) on failure.
bool tryParseInt(std::string_view text, int& out);
bool tryParseInt64(std::string_view text, long long& out);
/// Blanks around, optional sign, digits with an optional "." part, an optional exponent
/// ("1.5e3", ".5", "5."), or the words "NaN", "Infinity" and "-Infinity" (any letter case).
/// No thousands separators. Magnitudes beyond float range read as an infinity, below it as 0,
/// as the nearest float would. False (and `out` untouched) on failure.
bool tryParseFloat(std::string_view text, float& out);

/// ASCII only: other bytes (UTF-8 sequences included) pass through unchanged.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

/// Every piece between separators, empty ones included: "a,,b" gives {"a", "", "b"} and ""
/// gives {""}.
std::vector<std::string> split(std::string_view text, char separator);
/// Without leading and trailing blanks (space, tab, line breaks).
std::string trim(std::string_view text);

} // namespace engine::text
