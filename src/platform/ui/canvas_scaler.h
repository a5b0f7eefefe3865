#pragma once
// How big a canvas unit is on the screen, on a root canvas's object.
//   ConstantPixelSize    one canvas unit = `scaleFactor` pixels.
//   ScaleWithScreenSize  the canvas keeps the reference resolution's size along the matched axis:
//                        scale = 2^lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight),
//                        so match 0 keeps the width, 1 the height, 0.5 a mean of both.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.0f;
    /// Sprite pixels per canvas unit at which a sprite shows at its pixel size (9-slice borders).
    float referencePixelsPerUnit = 100.0f;

    /// Screen pixels per canvas unit for a screen of this size (never 0 or below).
    float computeScale(int screenWidth, int screenHeight) const;

    static void reflect(TypeBuilder<CanvasScaler>& t);
};

} // namespace engine
