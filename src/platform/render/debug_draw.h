#pragma once
// Debug lines that stay on screen for a while (real time), drawn in world space over the
// scene by every camera. Drawn in debug builds only; in release builds the calls do nothing.
#include "platform/core/math.h"

namespace engine {

class Debug {
public:
    /// `seconds` 0 draws for this frame only.
    static void drawLine(Vec3 from, Vec3 to, Color color = Color::white(), float seconds = 0.0f);
    static void drawRay(Vec3 from, Vec3 direction, Color color = Color::white(), float seconds = 0.0f) {
        drawLine(from, from + direction, color, seconds);
    }
    /// Submits the living lines to the draw list and drops the expired ones (the drawing hook).
    static void submitLines();
    static int lineCount();
    static void clear();
    /// Width of a debug line in world units.
    static constexpr float kLineWidth = 2.0f;
};

} // namespace engine
