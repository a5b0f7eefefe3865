#pragma once
// Collects what the player sees into one frame, in drawing order:
//   1. the screen cleared to black;
//   2. each camera by depth: its viewport cleared to its background colour (SolidColor), then,
//      sorted by sorting order (sprites, then draw-list items, then canvases at equal orders;
//      scene order after that): sprite renderers and world draw-list items on layers in its
//      culling mask, the camera canvases that name it, and the world-space canvases on layers
//      it sees; all clipped to its viewport;
//   3. the overlay canvases by sorting order;
//   4. screen-space draw-list items by sorting order.
// World draw-list items that belong to an object inside a drawn canvas (particles, trails and
// lines of the playing field) are not drawn by the cameras but with their canvas, mapped as the
// canvas maps its elements and placed in its hierarchy order, in every canvas mode.
// Root canvases are placed and layouts applied first, so a frame always shows current sizes.
#include "platform/render/frame.h"

namespace engine::render {

class FrameBuilder {
public:
    static void build(Frame& frame);
};

} // namespace engine::render
