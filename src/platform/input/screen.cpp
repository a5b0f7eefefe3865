/*
 * Keeps one size and one density for the whole process; bad input is refused or replaced on the
 * way in, so the getters return the values unchecked.
 */
#include "platform/input/screen.h"

#include "platform/core/log.h"

#include <cmath>
#include <string>

namespace engine {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
float gDpi = Screen::kDefaultDpi;
} // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }

void Screen::setResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::error("Screen::setResolution: refused " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    gWidth = width;
    gHeight = height;
}

// Unlike a refused size, a bad density overwrites the previous one: after setDpi(120), setDpi(0)
// leaves 96.
void Screen::setDpi(float dpi) { gDpi = (std::isfinite(dpi) && dpi > 0.0f) ? dpi : kDefaultDpi; }

void Screen::reset() {
    gWidth = kDefaultWidth;
    gHeight = kDefaultHeight;
    gDpi = kDefaultDpi;
}

} // namespace engine
