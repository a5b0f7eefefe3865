#pragma once
// The size of what the game draws into, in pixels, and its density. Headless runs (and tests)
// see 1280×720 at 96 dots per inch unless they set otherwise; the window reports its own size
// whenever it changes. Neither the size nor the density is ever 0.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    /// Dots per inch, never 0 (a device that reports none counts as 96).
    static float dpi();
    /// Sizes below 1 pixel are refused with a logged error.
    static void setResolution(int width, int height);
    static void setDpi(float dpi);
    /// Back to 1280×720 at 96 dpi (World::reset).
    static void reset();

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;
};

} // namespace engine
