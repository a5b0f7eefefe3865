/*
 * Executes a frame's commands one after another on a single RGBA8 buffer. Fills overwrite pixels,
 * while triangles are tested at pixel centres and blended over whatever earlier commands left
 * there. The buffer is kept between frames of equal size, so a frame has to begin with a fill if
 * the former picture must not show through.
 */
#include "platform/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::render {
namespace {
// Clamps, then rounds to nearest by adding a half before truncation: 0.5 gives 128, and 1.7 gives
// 255.
inline uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Twice the signed area of the triangle a, b, p: zero on the line through a and b, with opposite
// signs on its two sides.
inline float edge(Vec2 a, Vec2 b, float px, float py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }
} // namespace

// Keeps at least one pixel in each direction and clears the whole image to transparent black.
void Rasterizer::resize(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

std::array<uint8_t, 4> Rasterizer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Rasterizer::draw(const Frame& frame) {
    if (frame.width != width_ || frame.height != height_) resize(frame.width, frame.height);
    for (const DrawCommand& c : frame.commands) {
        if (c.kind == DrawCommand::Kind::Fill) fill(c.clip, c.color);
        else triangles(c);
    }
}

// Edges round to the nearest pixel and the far edge is exclusive, so rectangles that share an edge
// neither overlap nor leave a gap: a boundary at 10.4 ends one at column 9 and starts the other at
// 10. Colour and alpha are replaced, not blended.
void Rasterizer::fill(const Rect& r, Color c) {
    int x0 = std::max(0, static_cast<int>(std::floor(r.x + 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::floor(r.y + 0.5f)));
    int x1 = std::min(width_, static_cast<int>(std::floor(r.xMax() + 0.5f)));
    int y1 = std::min(height_, static_cast<int>(std::floor(r.yMax() + 0.5f)));
    uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = &pixels_[(static_cast<size_t>(y) * width_ + x0) * 4];
        for (int x = x0; x < x1; ++x, row += 4) std::copy(px, px + 4, row);
    }
}

void Rasterizer::triangles(const DrawCommand& cmd) {
    if (cmd.color.a <= 0.0f) return;
    // Rounded exactly as in fill(), so a background and the triangles clipped to the same
    // rectangle cover the same pixels.
    int cx0 = std::max(0, static_cast<int>(std::floor(cmd.clip.x + 0.5f)));
    int cy0 = std::max(0, static_cast<int>(std::floor(cmd.clip.y + 0.5f)));
    int cx1 = std::min(width_, static_cast<int>(std::floor(cmd.clip.xMax() + 0.5f)));
    int cy1 = std::min(height_, static_cast<int>(std::floor(cmd.clip.yMax() + 0.5f)));
    if (cx0 >= cx1 || cy0 >= cy1) return;
    // Each three vertices form a triangle; one or two left over at the end are ignored.
    for (size_t i = 0; i + 2 < cmd.vertices.size(); i += 3)
        triangle(cmd.vertices[i], cmd.vertices[i + 1], cmd.vertices[i + 2], cmd, cx0, cy0, cx1, cy1);
}

void Rasterizer::triangle(const FrameVertex& a, const FrameVertex& b, const FrameVertex& c, const DrawCommand& cmd,
                          int cx0, int cy0, int cx1, int cy1) {
    float area = edge(a.position, b.position, c.position.x, c.position.y);
    // Drops degenerate triangles before the division by `area`; the negated test drops a NaN area
    // too.
    if (!(std::fabs(area) > 1e-8f)) return;
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    int x0 = std::max(cx0, static_cast<int>(std::floor(minX)));
    // The last column is inclusive here, hence the -1 on the exclusive clip edge.
    int x1 = std::min(cx1 - 1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(cy0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(cy1 - 1, static_cast<int>(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;

    const bool textured = cmd.texture.valid();
    const float tr = cmd.color.r, tg = cmd.color.g, tb = cmd.color.b, ta = std::clamp(cmd.color.a, 0.0f, 1.0f);
    const float inv = 1.0f / area;
    // Pixel centres covered by the triangle; a shared edge belongs to one side only (top-left
    // rule by a strict test on one orientation), so touching quads leave no seam or overlap.
    auto owns = [](float w, Vec2 e0, Vec2 e1, float sign) {
        if (w * sign > 0) return true;
        if (w != 0) return false;
        // Two triangles of the same orientation walk a shared edge in opposite directions, so `d`
        // is reversed between them and just one claims a centre lying exactly on it. Multiplying
        // by `sign` makes the rule hold for either winding.
        Vec2 d = (e1 - e0) * sign;
        return d.y < 0 || (d.y == 0 && d.x > 0);
    };
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int y = y0; y <= y1; ++y) {
        float py = y + 0.5f;
        uint8_t* row = &pixels_[static_cast<size_t>(y) * width_ * 4];
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f;
            // Each value belongs to the vertex opposite its edge, so w0 weighs a. The three add up
            // to `area`; dividing by it gives weights that sum to 1 and are positive inside for
            // either winding.
            float w0 = edge(b.position, c.position, px, py);
            float w1 = edge(c.position, a.position, px, py);
            float w2 = edge(a.position, b.position, px, py);
            if (!owns(w0, b.position, c.position, sign) || !owns(w1, c.position, a.position, sign) ||
                !owns(w2, a.position, b.position, sign))
                continue;
            float sr = tr, sg = tg, sb = tb, sa = ta;
            if (textured) {
                float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
                float u = a.uv.x * l0 + b.uv.x * l1 + c.uv.x * l2;
                float v = a.uv.y * l0 + b.uv.y * l1 + c.uv.y * l2;
                // Truncation picks the texel and the clamp handles the far edge: at width 4, u =
                // 0.6 gives texel 2, and u = 1 gives 4, pulled back to 3.
                int tx = std::clamp(static_cast<int>(u * cmd.texture.width), 0, cmd.texture.width - 1);
                int ty = std::clamp(static_cast<int>(v * cmd.texture.height), 0, cmd.texture.height - 1);
                const uint8_t* t = cmd.texture.rgba + (static_cast<size_t>(ty) * cmd.texture.width + tx) * 4;
                if (t[3] == 0) continue;
                constexpr float k = 1.0f / 255.0f;
                sr *= t[0] * k;
                sg *= t[1] * k;
                sb *= t[2] * k;
                sa *= t[3] * k;
            }
            uint8_t* d = row + static_cast<size_t>(x) * 4;
            // Nearly opaque pixels skip the blend and store full alpha.
            if (sa >= 0.999f) {
                d[0] = toByte(sr), d[1] = toByte(sg), d[2] = toByte(sb), d[3] = 255;
                continue;
            }
            float ia = 1.0f - sa;
            constexpr float k = 1.0f / 255.0f;
            // Source-over: white at alpha 0.25 over opaque black gives 64 in each colour channel,
            // and alpha stays 255 because 0.25 + 0.75 is 1.
            d[0] = toByte(sr * sa + d[0] * k * ia);
            d[1] = toByte(sg * sa + d[1] * k * ia);
            d[2] = toByte(sb * sa + d[2] * k * ia);
            d[3] = toByte(sa + d[3] * k * ia);
        }
    }
}

} // namespace engine::render
