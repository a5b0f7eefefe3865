#pragma once
// Where frames go: the software backend keeps them in memory (headless runs, screenshots,
// tests); the window backend shows them through SDL.
#include "platform/render/frame.h"

#include <cstdint>
#include <vector>

namespace engine::render {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void present(const Frame& frame) = 0;
    /// The last presented frame as RGBA8, rows from the top; false when there is none.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    /// Window events into Input (nothing to do without a window).
    virtual void pollEvents() {}
};

} // namespace engine::render
