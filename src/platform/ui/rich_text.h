#pragma once
// The rich-text subset of labels: <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> (N in canvas
// units) and <b>, each closed by its own end tag (</color>, </size>, </b>) and nestable.
// Anything else, a malformed tag included, is shown as the literal text it is; an end tag that
// closes nothing is shown too, and tags left open at the end simply end with the text.
#include "platform/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RichText {
public:
    /// A stretch of text with one style.
    struct Run {
        std::string text;
        Color color;
        float size = 14.0f;
        bool bold = false;
        friend bool operator==(const Run&, const Run&) = default;
    };

    /// Splits `text` into runs; `enabled` false gives one run with the whole text as written
    /// (what a label shows for text that comes from outside the game).
    static std::vector<Run> parse(std::string_view text, Color baseColor, float baseSize, bool baseBold, bool enabled);
    /// The text without the tags the parser understands.
    static std::string stripTags(std::string_view text);
};

} // namespace engine
