#pragma once
// A decoded image: RGBA8 pixels, rows from the top, and how it sits in the world. Loaded from
// resources/NAME.png; an optional side file NAME.sprite.json sets
//   {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}
// (pivot as a fraction of the size from the lower-left corner; border in pixels, for 9-slicing).
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite : public Object {
public:
    Sprite() = default;
    /// `rgba` holds width * height * 4 bytes, rows from the top; a wrong size gives an empty sprite.
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// The RGBA bytes of pixel (x, y), y counted from the top; null outside the image.
    const uint8_t* pixelAt(int x, int y) const;
    /// Size in world units (pixels / pixelsPerUnit).
    Vec2 worldSize() const { return {width_ / pixelsPerUnit, height_ / pixelsPerUnit}; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    float pixelsPerUnit = 100.0f;
    /// Fraction of the size from the lower-left corner.
    Vec2 pivot{0.5f, 0.5f};
    /// 9-slice border in pixels: left, bottom, right, top (all 0: none).
    Vec4 border{0, 0, 0, 0};

    /// Reads a PNG file (and its NAME.sprite.json beside it); null with a logged error if broken.
    static std::unique_ptr<Sprite> loadPng(const std::filesystem::path& file, const std::string& name);
    /// Decodes PNG bytes (a downloaded image); refused with a logged error when longer than
    /// `maxBytes`, not a PNG, or larger than 8192 pixels a side. The sprite is kept by Resources
    /// for the run, like a loaded one.
    static Ref<Sprite> fromPngBytes(const std::vector<uint8_t>& bytes, size_t maxBytes);

private:
    static std::unique_ptr<Sprite> decode(const uint8_t* data, size_t size, const std::string& name);
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
