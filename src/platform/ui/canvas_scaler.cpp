/*
 * Turns a screen size into pixels per canvas unit, blending the two axis ratios in log space.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::computeScale(int w, int h) const {
    float s = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        s = scaleFactor;
    } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && w > 0 && h > 0) {
        float lw = std::log2(static_cast<float>(w) / referenceResolution.x);
        float lh = std::log2(static_cast<float>(h) / referenceResolution.y);
        float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // A 2560x720 screen against 1280x720 gives lw 1 and lh 0; match 0.5 yields 2^0.5, about
        // 1.41.
        s = std::exp2(lw + (lh - lw) * m);
    }
    // Canvas divides the screen size by this result, so zero, tiny, negative and non-finite scales
    // become 1.
    return (std::isfinite(s) && s > 1e-4f) ? s : 1.0f;
}

void CanvasScaler::reflect(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.field("scaleFactor", &CanvasScaler::scaleFactor);
    t.field("referenceResolution", &CanvasScaler::referenceResolution);
    t.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

} // namespace engine
