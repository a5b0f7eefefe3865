#pragma once
// An interface label drawn with DejaVu Sans (bold with <b> or the bold style). The text wraps at
// the rectangle's width (unless horizontal overflow is on) and is placed by the alignment.
// Rich text (see rich_text.h) is on by default; texts that come from outside the game (names,
// server messages, typed text) must be shown with it off, so their angle brackets stay text.
#include "platform/ui/graphic.h"

#include <string>

namespace engine {

/// Where a block sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    enum class FontStyle { Normal = 0, Bold = 1 };
    enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
    enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

    std::string text;
    /// Canvas units (the height of a line is about 1.16 times this).
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    /// Truncate drops the lines below the rectangle, but the first line always shows.
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;
    /// On: the font size is the largest from resizeTextMinSize to resizeTextMaxSize at which
    /// the text fits its rectangle (the minimum when none does); fontSize is not used then.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// Only this many characters of a text are laid out and drawn (a warning names a label
    /// that holds more, once per text): a runaway text must not make every frame take seconds.
    static constexpr size_t kMaxShownCharacters = 2000;

    void setText(const std::string& value) { text = value; }
    /// Shows text from outside the game: rich text goes off so nothing in it is read as a tag.
    void setPlainText(const std::string& value) {
        text = value;
        richText = false;
    }

    static void reflect(TypeBuilder<Text>& t);
};

} // namespace engine
