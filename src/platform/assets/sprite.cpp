/*
 * Turns PNG data into sprites that own tightly packed RGBA pixels. Files and in-memory bytes both
 * go through decode, which checks the header, lets SDL_image decode, converts to one pixel format
 * and copies the rows out. A file then also takes settings from an optional JSON file beside it,
 * while a downloaded image takes none and is put into the resource cache under a generated name.
 */
#include "platform/assets/sprite.h"

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Bounds the memory of one decoded image: 8192 x 8192 x 4 bytes is 256 MiB.
constexpr int kMaxSide = 8192;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores its integers high byte first; the bytes 0, 0, 1, 0 give 256. Widening before the
// shift keeps the top byte out of a signed int's sign bit.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

/// Checks the signature and the header's size before the decoder allocates anything.
bool checkPngHeader(const uint8_t* data, size_t size, const std::string& name) {
    // 24 bytes cover the signature (8), the chunk length (4), "IHDR" (4), width (4) and height
    // (4), so the reads at offsets 16 and 20 stay inside the data.
    if (size < 24 || std::memcmp(data, kPngSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        Log::error("Image '" + name + "' is not a PNG file");
        return false;
    }
    uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        Log::error("Image '" + name + "' has an unsupported size " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    return true;
}

// On failure `out` may be partly written, so callers use it only after true.
bool readVec(const nlohmann::json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        double d;
        if (!detail::floatFromJson(j[i], d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

/// Applies NAME.sprite.json; false when strict loading must refuse the sprite.
bool applySideFile(Sprite& sprite, const std::filesystem::path& png) {
    std::filesystem::path side = png;
    // Only the last extension is replaced: "Head.png" becomes "Head.sprite.json".
    side.replace_extension(".sprite.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(side, ec)) return true;
    std::ifstream in(side, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off; malformed text comes back as a discarded value, tested
    // below.
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    bool strict = Resources::strict();
    if (j.is_discarded() || !j.is_object()) {
        Log::error(side.string() + ": not a JSON object; sprite settings ignored");
        return !strict;
    }
    bool ok = true;
    auto fault = [&](const std::string& what) {
        ok = false;
        std::string msg = side.string() + ": " + what;
        if (strict) Log::error(msg);
        else Log::warning(msg);
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        double d = 0;
        float v[4];
        if (key == "pixelsPerUnit") {
            if (detail::floatFromJson(*it, d) && d > 0 && std::isfinite(d))
                sprite.pixelsPerUnit = static_cast<float>(d);
            else fault("\"pixelsPerUnit\" must be a positive number");
        } else if (key == "pivot") {
            if (readVec(*it, v, 2)) sprite.pivot = {v[0], v[1]};
            else fault("\"pivot\" must be [x, y]");
        } else if (key == "border") {
            if (readVec(*it, v, 4) && v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0)
                sprite.border = {v[0], v[1], v[2], v[3]};
            else fault("\"border\" must be [left, bottom, right, top] in pixels");
        } else {
            fault("unknown key \"" + key + "\"");
        }
    }
    // Valid settings are applied even beside faulty ones; outside strict mode the sprite is kept
    // with them.
    return ok || !strict;
}

} // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba) : Object(std::move(name)) {
    // The product is taken in size_t so that large sides cannot overflow int. A 2x3 sprite needs
    // exactly 24 bytes.
    if (width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
    } else {
        Log::error("Sprite '" + this->name() + "' was given pixels that do not match its size");
    }
}

const uint8_t* Sprite::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    // Rows follow each other without padding: in a sprite 10 wide, (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92. The pointer is into the sprite's own buffer and must not outlive it.
    return pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
}

std::unique_ptr<Sprite> Sprite::decode(const uint8_t* data, size_t size, const std::string& name) {
    if (!checkPngHeader(data, size, name)) return nullptr;
    // The stream reads `data` in place, so the buffer must stay alive until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        Log::error("Image '" + name + "' could not be read: " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here, before the result is tested, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!loaded) {
        Log::error("Image '" + name + "' could not be decoded: " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, whatever format the
    // file had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::error("Image '" + name + "' could not be converted: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may exceed width * 4, while the sprite's rows
    // have no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            pixels.data() + static_cast<size_t>(y) * row,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
    SDL_UnlockSurface(rgba);
    // Read before the surface is freed on the next line.
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return std::make_unique<Sprite>(name, w, h, std::move(pixels));
}

std::unique_ptr<Sprite> Sprite::loadPng(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Image file could not be opened: " + file.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Decoded under the file path so that log messages show it; the resource name is set
    // afterwards.
    auto sprite = decode(bytes.data(), bytes.size(), file.string());
    if (!sprite) return nullptr;
    sprite->setName(name);
    if (!applySideFile(*sprite, file)) return nullptr;
    return sprite;
}

Ref<Sprite> Sprite::fromPngBytes(const std::vector<uint8_t>& bytes, size_t maxBytes) {
    static int counter = 0;
    if (bytes.size() > maxBytes) {
        Log::error("Downloaded image of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                   std::to_string(maxBytes) + " bytes");
        return {};
    }
    auto sprite = decode(bytes.data(), bytes.size(), "downloaded image");
    if (!sprite) return {};
    // A fresh number per image keeps a new download from replacing an earlier one in the cache;
    // identical bytes passed twice make two sprites. The cache owns the sprite, and the caller
    // gets a reference.
    std::string key = ":downloaded/" + std::to_string(++counter);
    sprite->setName(key);
    return Ref<Sprite>(Resources::add<Sprite>(key, std::move(sprite)));
}

} // namespace engine
