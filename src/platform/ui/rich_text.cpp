/*
 * Turns label markup into styled runs in one pass from left to right. A stack keeps the style that
 * was in force before each open tag, so an end tag restores it by popping. Characters gather in a
 * buffer that is flushed as a run before a style changes, and a tag that isn't understood goes
 * through the same buffer as ordinary text. Stripping tags reuses the parser, so both agree on
 * what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

// Writes `out` only when the whole value parses. Alpha stays 255 when six digits are given, so
// #FF8000 becomes 1, 128/255 (about 0.502), 0 and 1.
bool parseHexColor(std::string_view v, Color& out) {
    if (v.empty() || v[0] != '#') return false;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    unsigned bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size() / 2; ++i) {
        // from_chars stops at the first character that isn't a hex digit without reporting an
        // error, so the end pointer is checked too; otherwise "1G" would pass as 1.
        auto r = std::from_chars(v.data() + i * 2, v.data() + i * 2 + 2, bytes[i], 16);
        if (r.ec != std::errc() || r.ptr != v.data() + i * 2 + 2) return false;
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

// Accepts whole numbers from 1 to 1000 with nothing after them. "0", "12.5" and an empty value
// fail, and the tag then stays in the text.
bool parseSize(std::string_view v, float& out) {
    int n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n <= 0 || n > 1000) return false;
    out = static_cast<float>(n);
    return true;
}

enum class Tag { Color, Size, Bold };

// The style to return to when `tag` closes, not the one the tag sets.
struct Style {
    Tag tag;
    Color color;
    float size;
    bool bold;
};

} // namespace

std::vector<RichText::Run> RichText::parse(std::string_view text, Color baseColor, float baseSize, bool baseBold,
                                           bool enabled) {
    std::vector<Run> runs;
    if (!enabled) {
        if (!text.empty()) runs.push_back({std::string(text), baseColor, baseSize, baseBold});
        return runs;
    }
    std::vector<Style> stack;
    Color color = baseColor;
    float size = baseSize;
    bool bold = baseBold;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Neighbouring stretches of equal style are joined, so two bold tags with no text between
        // them give one run.
        if (!runs.empty() && runs.back().color == color && runs.back().size == size && runs.back().bold == bold)
            runs.back().text += current;
        else runs.push_back({current, color, size, bold});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                bool handled = false;
                if (!body.empty() && body[0] == '/') {
                    std::string_view name = body.substr(1);
                    // An unknown name also ends up as Bold here; `known` is what rejects it.
                    Tag want = name == "color" ? Tag::Color : name == "size" ? Tag::Size : Tag::Bold;
                    bool known = name == "color" || name == "size" || name == "b";
                    // Only the innermost open tag can be closed. An end tag out of order stays as
                    // text and leaves the stack alone.
                    if (known && !stack.empty() && stack.back().tag == want) {
                        flush();
                        color = stack.back().color;
                        size = stack.back().size;
                        bold = stack.back().bold;
                        stack.pop_back();
                        handled = true;
                    }
                } else if (body == "b") {
                    flush();
                    stack.push_back({Tag::Bold, color, size, bold});
                    bold = true;
                    handled = true;
                } else if (body.starts_with("color=")) {
                    std::string_view v = body.substr(6);
                    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
                    Color c;
                    if (parseHexColor(v, c)) {
                        flush();
                        stack.push_back({Tag::Color, color, size, bold});
                        color = c;
                        handled = true;
                    }
                } else if (body.starts_with("size=")) {
                    float s = 0;
                    if (parseSize(body.substr(5), s)) {
                        flush();
                        stack.push_back({Tag::Size, color, size, bold});
                        size = s;
                        handled = true;
                    }
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a tag that wasn't handled only the '<' is taken, and scanning goes on at the next
        // character, so a valid tag that starts before the same '>' is still found.
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::stripTags(std::string_view text) {
    std::string out;
    // The base style passed here has no effect on the result, as only the texts of the runs are
    // joined.
    for (const Run& r : parse(text, Color::white(), 14.0f, false, true)) out += r.text;
    return out;
}

} // namespace engine
