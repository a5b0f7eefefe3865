/*
 * Renders text with SDL_ttf into white RGBA pieces and caches them by size, weight and text, next
 * to a cache of open fonts. Every request for a font first goes through an initialisation that is
 * tried once and whose result is remembered until everything is closed. The views returned by
 * piece point into the cached pixels, so trim and clear can leave earlier views dangling.
 * Measuring and metrics use the open font and store no piece.
 */
#include "platform/render/font_cache.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine::render {
namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Checked only in trim, so the cache can grow past this between calls.
constexpr size_t kMaxPieces = 4096;
constexpr int kMaxPixelSize = 512;
/// The longest start of `text` (whole characters) no wider than a piece may be.
std::string fitting(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= FontCache::kMaxPieceWidth) return text;
    size_t lo = 0, hi = text.size(); // lo fits (as the empty start does), hi does not
    // Binary search over byte offsets, relying on a longer start not being narrower. The midpoint
    // is moved back off UTF-8 continuation bytes so that no character is split.
    while (hi - lo > 1) {
        size_t mid = lo + (hi - lo) / 2;
        while (mid > lo && (static_cast<unsigned char>(text[mid]) & 0xC0) == 0x80) --mid;
        // Stepping back reached lo; without this exit neither bound would change and the loop
        // would not end.
        if (mid == lo) break;
        std::string start = text.substr(0, mid);
        if (TTF_SizeUTF8(font, start.c_str(), &w, &h) == 0 && w <= FontCache::kMaxPieceWidth) lo = mid;
        else hi = mid;
    }
    return text.substr(0, lo);
}

} // namespace

struct FontCache::Impl {
    bool initTried = false;
    bool ok = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    struct Piece {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        uint64_t key = 0;
    };
    std::unordered_map<std::string, Piece> pieces;
    // closeAll does not reset this, so a piece rendered again after a clear gets a fresh key
    // instead of reusing an old one.
    uint64_t nextKey = 1ull << 40; // apart from sprite instance ids

    bool init() {
        if (initTried) return ok;
        initTried = true;
        if (!std::filesystem::exists(kRegular)) {
            Log::error(std::string("Text cannot be drawn: font missing at ") + kRegular);
            return ok = false;
        }
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::error(std::string("Text cannot be drawn: ") + TTF_GetError());
            return ok = false;
        }
        return ok = true;
    }

    TTF_Font* font(int px, bool bold) {
        if (!init()) return nullptr;
        // Clamped before the lookup, so sizes 600 and 512 share one open font, though their pieces
        // are cached separately.
        px = std::clamp(px, 1, kMaxPixelSize);
        auto key = std::make_pair(px, bold);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        const char* path = bold && std::filesystem::exists(kBold) ? kBold : kRegular;
        TTF_Font* f = TTF_OpenFont(path, px);
        if (!f) Log::error(std::string("Cannot open font ") + path + ": " + TTF_GetError());
        // A failed open is stored as null as well: the error is logged once and the file is not
        // tried again until closeAll.
        fonts[key] = f;
        return f;
    }

    // Fonts must be closed before TTF_Quit shuts the library down. Resetting the flags lets the
    // next request initialise again.
    void closeAll() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        pieces.clear();
        if (ok && TTF_WasInit()) TTF_Quit();
        initTried = false;
        ok = false;
    }
};

FontCache& FontCache::get() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
FontCache::~FontCache() { impl_->closeAll(); }

bool FontCache::available() { return impl_->init(); }

FontCache::Metrics FontCache::metrics(int px, bool bold) {
    TTF_Font* f = impl_->font(px, bold);
    // Without a font, the requested size stands in for all three values, so layout still gets
    // usable numbers.
    if (!f) return {px, px, px};
    return {TTF_FontAscent(f), TTF_FontHeight(f), TTF_FontLineSkip(f)};
}

int FontCache::measure(const std::string& text, int px, bool bold) {
    TTF_Font* f = impl_->font(px, bold);
    if (!f || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextureView FontCache::piece(const std::string& text, int px, bool bold) {
    if (text.empty()) return {};
    // Size and weight come before the text, as in "24b:Hi", so the same words in another size or
    // weight get their own entry.
    std::string key = std::to_string(px) + (bold ? "b:" : "r:") + text;
    auto it = impl_->pieces.find(key);
    if (it == impl_->pieces.end()) {
        Impl::Piece p;
        // If any step below fails, the piece stays empty but is cached all the same, so later
        // calls return an empty view without rendering again.
        if (TTF_Font* f = impl_->font(px, bold)) {
            std::string drawn = fitting(f, text);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, drawn.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
                if (rgba) {
                    p.w = rgba->w;
                    p.h = rgba->h;
                    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
                    SDL_LockSurface(rgba);
                    // Copied row by row because the surface's pitch may exceed width times 4,
                    // while the cached pixels are tightly packed.
                    for (int y = 0; y < p.h; ++y)
                        std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4],
                                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                                    static_cast<size_t>(p.w) * 4);
                    SDL_UnlockSurface(rgba);
                    SDL_FreeSurface(rgba);
                }
            }
        }
        p.key = impl_->nextKey++;
        // Elements of an unordered_map stay in place when it grows, so adding a piece does not
        // disturb views handed out earlier.
        it = impl_->pieces.emplace(std::move(key), std::move(p)).first;
    }
    const Impl::Piece& p = it->second;
    if (p.rgba.empty()) return {};
    return {p.rgba.data(), p.w, p.h, p.key};
}

// Empties the whole piece cache rather than the oldest entries, and keeps the fonts open. Call it
// only when no view from piece is still in use.
void FontCache::trim() {
    if (impl_->pieces.size() > kMaxPieces) impl_->pieces.clear();
}

void FontCache::clear() { impl_->closeAll(); }

} // namespace engine::render
