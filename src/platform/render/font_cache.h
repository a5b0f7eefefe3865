#pragma once
// Fonts and rendered text for both backends: DejaVu Sans (and its bold face) opened at each
// pixel size on first use, and pieces of text rendered once into white RGBA images that the
// drawing tints. SDL_ttf needs no video driver. When the font files are missing, text is
// logged once and not drawn.
#include "platform/render/frame.h"

#include <memory>
#include <string>

namespace engine::render {

class FontCache {
public:
    struct Metrics {
        int ascent = 0;
        int height = 0;   // of a rendered piece
        int lineSkip = 0; // from one baseline to the next
    };

    /// Pixels; the widest image one piece of text is rendered into. Renderers limit the size
    /// of an image (and some crash past it); a wider piece is cut at its end.
    static constexpr int kMaxPieceWidth = 4096;

    static FontCache& get();
    ~FontCache();

    bool available();
    Metrics metrics(int pixelSize, bool bold);
    /// Width in pixels of `text` at that size.
    int measure(const std::string& text, int pixelSize, bool bold);
    /// The white image of `text`, at most kMaxPieceWidth wide; invalid when the text is empty
    /// or cannot be drawn.
    TextureView piece(const std::string& text, int pixelSize, bool bold);
    /// Drops the rendered pieces when there are many (between frames only).
    void trim();
    /// Closes every font and drops every piece.
    void clear();

private:
    FontCache();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::render
