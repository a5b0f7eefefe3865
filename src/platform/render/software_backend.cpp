/*
 * Rasterises presented frames in memory and reads them back; before the first frame, reading
 * returns false and leaves the outputs untouched.
 */
#include "platform/render/software_backend.h"

namespace engine::render {

void SoftwareBackend::present(const Frame& frame) {
    raster_.draw(frame);
    hasFrame_ = true;
}

bool SoftwareBackend::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!hasFrame_) return false;
    rgba = raster_.pixels();
    w = raster_.width();
    h = raster_.height();
    return true;
}

} // namespace engine::render
