#pragma once
// Draws every frame into memory with the rasteriser; the image stays until the next frame.
#include "platform/render/rasterizer.h"
#include "platform/render/render_backend.h"

namespace engine::render {

class SoftwareBackend : public RenderBackend {
public:
    void present(const Frame& frame) override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    const Rasterizer& image() const { return raster_; }

private:
    Rasterizer raster_;
    bool hasFrame_ = false;
};

} // namespace engine::render
