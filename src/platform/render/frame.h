#pragma once
// One frame as the backends receive it: commands in drawing order, in window pixels with the
// origin at the top-left corner (y down), as both SDL and the software rasteriser want them.
#include "platform/core/math.h"

#include <cstdint>
#include <vector>

namespace engine::render {

/// RGBA8 pixels, rows from the top, owned by a sprite or the text cache for at least the frame.
struct TextureView {
    const uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    /// Stable for the same pixels: sprites use their instance id, text pieces a cache id.
    uint64_t key = 0;
    bool valid() const { return rgba && width > 0 && height > 0; }
};

struct FrameVertex {
    Vec2 position; // pixels, y down
    Vec2 uv;
};

struct DrawCommand {
    enum class Kind { Triangles, Fill };
    Kind kind = Kind::Triangles;
    TextureView texture; // invalid: plain colour
    Color color;         // tint (Triangles) or the replacing colour (Fill)
    std::vector<FrameVertex> vertices;
    /// Pixels, y down; Fill fills exactly this rectangle.
    Rect clip;
};

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<DrawCommand> commands;
};

} // namespace engine::render
