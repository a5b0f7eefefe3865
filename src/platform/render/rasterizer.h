#pragma once
// The software backend's drawing: textured, tinted triangles blended over an RGBA8 image in
// memory (source-over alpha, nearest texel), clipped to a rectangle. Used for headless runs,
// screenshots and tests, so what a player would see can be checked without a display.
#include "platform/render/frame.h"

#include <array>

#include <cstdint>
#include <vector>

namespace engine::render {

class Rasterizer {
public:
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA8, rows from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    void draw(const Frame& frame);
    void fill(const Rect& rect, Color color);
    void triangles(const DrawCommand& command);

    /// The RGBA bytes of pixel (x, y), y counted from the top; {0,0,0,0} outside.
    std::array<uint8_t, 4> pixel(int x, int y) const;

private:
    void triangle(const FrameVertex& a, const FrameVertex& b, const FrameVertex& c, const DrawCommand& cmd, int clipX0,
                  int clipY0, int clipX1, int clipY1);
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine::render
