/*
 * Registers the label's fields and its text setter by name, on top of what Graphic registers.
 */
#include "platform/ui/text.h"

namespace engine {

void Text::reflect(TypeBuilder<Text>& t) {
    t.base<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("fontStyle", &Text::fontStyle);
    t.field("alignment", &Text::alignment);
    t.field("richText", &Text::richText);
    t.field("horizontalOverflow", &Text::horizontalOverflow);
    t.field("verticalOverflow", &Text::verticalOverflow);
    t.field("lineSpacing", &Text::lineSpacing);
    t.field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    // Unlike setPlainText, this setter leaves `richText` as it was, so tags in the new value are
    // read if it is on.
    t.method("setText", &Text::setText);
}

} // namespace engine
