#pragma once
// Turns the interface elements of one root canvas into draw commands: images (sprite, sliced,
// filled, or a plain rectangle) and labels (laid out with the rich-text runs, wrapped and
// aligned in their rectangle). Text is rendered at the pixel size it has on the screen, so it
// stays sharp under any canvas scale.
#include "platform/render/draw_list.h"
#include "platform/render/frame.h"
#include "platform/ui/ui_graphics.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace engine::render {

class UiPainter {
public:
    /// `clip` (pixels, y down) bounds everything (the camera's viewport, or the screen).
    /// `effects` are world draw-list items of objects in this canvas's tree: each is drawn after
    /// its owner's own elements and before the elements that follow it in hierarchy order.
    static void paintCanvas(Canvas* root, Frame& frame, const Rect& clip,
                            const std::vector<const DrawList::Item*>& effects = {});
    static void paintImage(const Image& image, const UiGraphics::Entry& e, Color tint, Frame& frame, const Rect& clip);
    static void paintText(const Text& text, const UiGraphics::Entry& e, Color tint, Frame& frame, const Rect& clip);
};

} // namespace engine::render
