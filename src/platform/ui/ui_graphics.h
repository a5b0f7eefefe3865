#pragma once
// The interface elements as the player sees them this frame, in drawing order (the last one is
// on top): root canvases ordered as Canvas describes, each canvas's elements in hierarchy order.
// Drawing and touch routing both read this list, so a touch goes to what is visibly on top.
#include "platform/core/math.h"

#include <array>
#include <vector>

namespace engine {

class Canvas;
class Camera;
class Graphic;

class UiGraphics {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        Canvas* root = nullptr;
        /// Screen pixels (y up) of the rectangle's corners: lower-left, upper-left, upper-right,
        /// lower-right.
        std::array<Vec2, 4> corners{};
        /// Product of the enabled CanvasGroup alphas above.
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        /// Screen rectangle that clips it (RectMask2D, Mask); whole screen when unclipped.
        Rect clip;
        bool clipped = false;
        /// Hidden by a Mask with showMaskGraphic off (still clips and catches touches).
        bool hidden = false;
    };

    /// Every enabled Graphic under a root canvas, in drawing order.
    static std::vector<Entry> collect();
    /// The entries of one root canvas, in hierarchy order.
    static void collectCanvas(Canvas* root, std::vector<Entry>& out);
    /// Root canvases in drawing order, split by the camera that draws them: overlays last.
    static std::vector<Canvas*> rootsInDrawOrder();
    /// Whether `p` lies in the quad (edges included).
    static bool contains(const std::array<Vec2, 4>& quad, Vec2 p);
};

} // namespace engine
