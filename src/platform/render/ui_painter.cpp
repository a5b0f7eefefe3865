/*
 * Walks the collected elements of a canvas and appends draw commands to the frame, so the order of
 * the commands is the painting order. Element corners come in y-up screen pixels and leave as
 * y-down window pixels, and an element's own clip is intersected with the caller's. Images become
 * one command of textured triangles; labels are first laid out in pixels, then emitted as one quad
 * per stretch of equal style. Effects are sorted by their owner's place in the tree and slipped in
 * between the elements.
 */
#include "platform/render/ui_painter.h"

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/input/screen.h"
#include "platform/render/font_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine::render {
namespace {

// Rectangles that don't meet give an empty one, not a negative size: x ranges 0 to 10 and 20 to 30
// give lo 20 and hi 10, and hi is raised to 20.
Rect intersect(const Rect& a, const Rect& b) {
    Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return Rect::minMax(lo, glm::max(lo, hi));
}

/// Screen y-up to window pixels y-down.
Vec2 toPixels(Vec2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }

// The entry's clip is y-up while `clip` is already y-down, so its upper edge becomes the new
// origin: on a screen 600 high, y 100 with height 50 becomes y 450.
Rect entryClip(const UiGraphics::Entry& e, const Rect& clip, float h) {
    if (!e.clipped) return clip;
    Rect c{e.clip.x, h - e.clip.yMax(), e.clip.width, e.clip.height};
    return intersect(c, clip);
}

/// Maps fractions of an element's rectangle (0,0 lower-left) to window pixels.
struct RectMap {
    // The lower-left corner and the two full edge vectors, in y-up screen pixels. Using vectors
    // instead of a width and height keeps rotated elements right.
    Vec2 c0, ex, ey;
    float h;
    Vec2 at(float u, float v) const { return toPixels(c0 + ex * u + ey * v, h); }
};

// Corner 0 is the lower left, 1 the upper left and 3 the lower right, so 3 gives the bottom edge
// and 1 the left edge.
RectMap mapOf(const UiGraphics::Entry& e) {
    float h = static_cast<float>(Screen::height());
    return {e.corners[0], e.corners[3] - e.corners[0], e.corners[1] - e.corners[0], h};
}

// The view points into the sprite's own pixels, so the sprite must outlive the use of the frame.
// The id goes through 32 unsigned bits first, so a negative one doesn't fill the upper half of the
// key.
TextureView spriteView(const Sprite* s) {
    if (!s || s->width() <= 0 || s->height() <= 0 || s->pixels().empty()) return {};
    return {s->pixels().data(), s->width(), s->height(), static_cast<uint64_t>(static_cast<uint32_t>(s->instanceId()))};
}

/// A quad over fractions [u0,u1]×[v0,v1] of the rectangle, with texture fractions (t: top = 0).
void addQuad(DrawCommand& cmd, const RectMap& m, float u0, float v0, float u1, float v1, float s0, float t0, float s1,
             float t1) {
    // Texture t runs downwards, so the lower corners take t1 and the upper ones t0. The two
    // triangles share the diagonal from lower left to upper right.
    FrameVertex ll{m.at(u0, v0), {s0, t1}}, ul{m.at(u0, v1), {s0, t0}}, ur{m.at(u1, v1), {s1, t0}},
        lr{m.at(u1, v0), {s1, t1}};
    cmd.vertices.insert(cmd.vertices.end(), {ll, ul, ur, ll, ur, lr});
}

// Builds a fan of triangles around the centre, the last one shortened to end exactly at the sweep.
// An amount of 0.25 sweeps 90 degrees in 18 triangles.
void radialFill(DrawCommand& cmd, const RectMap& m, float amount, int origin, bool clockwise) {
    // Angles run counter-clockwise from the right, so origins 0 to 3 start at the bottom, right,
    // top and left.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f;
    auto point = [&](float deg) {
        float a = deg * math::Deg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component moves the point from the circle out to the edge of the
        // square. At 45 degrees both are about 0.707, which gives (1, 1) and, after halving, the
        // upper-right corner.
        float k = std::max(std::fabs(d.x), std::fabs(d.y));
        Vec2 f = Vec2(0.5f) + d / k * 0.5f;
        return FrameVertex{m.at(f.x, f.y), {f.x, 1.0f - f.y}};
    };
    FrameVertex centre{m.at(0.5f, 0.5f), {0.5f, 0.5f}};
    // Starts are multiples of 90 and 5 divides 45, so each corner the sweep passes is itself a
    // vertex and isn't cut off.
    const float step = 5.0f;
    float done = 0.0f;
    while (done < sweep) {
        float next = std::min(sweep, done + step);
        float a0 = clockwise ? start - done : start + done;
        float a1 = clockwise ? start - next : start + next;
        cmd.vertices.push_back(centre);
        cmd.vertices.push_back(point(a0));
        cmd.vertices.push_back(point(a1));
        done = next;
    }
}

// Without a root canvas, or without a scaler on it, 100 is used.
float referencePixelsPerUnit(const Canvas* root) {
    if (auto* s = root ? root->getComponent<CanvasScaler>() : nullptr) return s->referencePixelsPerUnit;
    return 100.0f;
}

// --- text layout -----------------------------------------------------------------------------

struct Piece {
    std::string text;
    // Font size in screen pixels, with the canvas scale already applied.
    int px = 1;
    bool bold = false;
    Color color;
    int width = 0;
    // Set when the text is spaces only. Such pieces are dropped at line ends and otherwise only
    // move the pen.
    bool space = false;
};

bool sameStyle(const Piece& a, const Piece& b) { return a.px == b.px && a.bold == b.bold && a.color == b.color; }

} // namespace

// Collects all triangles of the image in one command. A fully transparent image, or a filled one
// with nothing to fill, adds no command.
void UiPainter::paintImage(const Image& img, const UiGraphics::Entry& e, Color tint, Frame& frame, const Rect& clip) {
    Color col = img.color * tint;
    col.a *= e.alpha;
    if (col.a <= 0.0f) return;
    DrawCommand cmd;
    cmd.color = col;
    cmd.clip = entryClip(e, clip, static_cast<float>(Screen::height()));
    const Sprite* sprite = img.sprite.get();
    cmd.texture = spriteView(sprite);
    RectMap m = mapOf(e);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Narrows the drawn area to a centred part with the sprite's proportions. A square sprite in a
    // 200 by 100 rectangle has want 1 and have 2, so w is 0.5 and u runs from 0.25 to 0.75. Sliced
    // images are left out and cover the whole rectangle.
    if (img.preserveAspect && sprite && sprite->height() > 0 && img.type != Image::Type::Sliced) {
        Vec2 size = img.rectTransform()->rect().size();
        float want = static_cast<float>(sprite->width()) / sprite->height();
        float have = size.y > 0 ? size.x / size.y : want;
        if (have > want) {
            float w = want / have;
            u0 = 0.5f - w * 0.5f, u1 = 0.5f + w * 0.5f;
        } else if (have < want) {
            float hgt = have / want;
            v0 = 0.5f - hgt * 0.5f, v1 = 0.5f + hgt * 0.5f;
        }
    }
    auto sub = [&](float a0, float b0, float a1, float b1, float s0, float t0, float s1, float t1) {
        // Fractions of the (aspect-kept) area.
        addQuad(cmd, m, u0 + (u1 - u0) * a0, v0 + (v1 - v0) * b0, u0 + (u1 - u0) * a1, v0 + (v1 - v0) * b1, s0, t0, s1,
                t1);
    };
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (img.type == Image::Type::Filled) {
        if (fill <= 0.0f) return;
        switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            // Quad and texture are cut alike, so the image is uncovered rather than squeezed. A
            // fill of 0.25 from the right draws 0.75 to 1 of both.
            if (img.fillOrigin == 1) sub(1 - fill, 0, 1, 1, 1 - fill, 0, 1, 1);
            else sub(0, 0, fill, 1, 0, 0, fill, 1);
            break;
        case Image::FillMethod::Vertical:
            // Texture rows count from the top: a fill of 0.25 shows rows 0 to 0.25 when it starts
            // at the top, and rows 0.75 to 1 when it starts at the bottom.
            if (img.fillOrigin == 1) sub(0, 1 - fill, 1, 1, 0, 0, 1, fill);
            else sub(0, 0, 1, fill, 0, 1 - fill, 1, 1);
            break;
        default: {
            // The fan spans a whole 0 to 1 map, so the aspect-kept area gets a map of its own here
            // instead of going through `sub`.
            RectMap inner = m;
            inner.c0 = m.c0 + m.ex * u0 + m.ey * v0;
            inner.ex = m.ex * (u1 - u0);
            inner.ey = m.ey * (v1 - v0);
            radialFill(cmd, inner, fill, img.fillOrigin, img.fillClockwise);
        }
        }
    } else if (img.type == Image::Type::Sliced && sprite && sprite->hasBorder()) {
        Vec2 size = img.rectTransform()->rect().size();
        // Turns sprite pixels into canvas units. With a reference of 100 and a sprite of 50 pixels
        // per unit, k is 2, so a border of 10 pixels takes 20 units, or 0.1 of a rectangle 200
        // wide.
        float k = referencePixelsPerUnit(e.root) / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f);
        Vec4 b = sprite->border; // left, bottom, right, top in sprite pixels
        float l = size.x > 0 ? b.x * k / size.x : 0, r = size.x > 0 ? b.z * k / size.x : 0;
        float bo = size.y > 0 ? b.y * k / size.y : 0, t = size.y > 0 ? b.w * k / size.y : 0;
        // Opposite borders that together exceed the rectangle shrink in proportion until they
        // meet: 0.9 and 0.6 become 0.6 and 0.4. Otherwise the grid lines below would cross.
        if (l + r > 1) {
            float s = 1 / (l + r);
            l *= s, r *= s;
        }
        if (bo + t > 1) {
            float s = 1 / (bo + t);
            bo *= s, t *= s;
        }
        float sw = static_cast<float>(sprite->width()), sh = static_cast<float>(sprite->height());
        float xs[4] = {0, l, 1 - r, 1}, ys[4] = {0, bo, 1 - t, 1};
        // The texture cuts come from the unscaled border, so only the drawn size changes with k.
        // The rows in `ts` fall from 1 to 0 while `ys` rises.
        float ss[4] = {0, b.x / sw, 1 - b.z / sw, 1}, ts[4] = {1, 1 - b.y / sh, b.w / sh, 0};
        // Draws up to nine cells: corners keep their proportions to the border while the middle
        // stretches. Cells without width or height, as where a border side is 0, are skipped.
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi)
                if (xs[xi + 1] > xs[xi] && ys[yi + 1] > ys[yi])
                    addQuad(cmd, m, xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], ss[xi], ts[yi + 1], ss[xi + 1], ts[yi]);
    } else {
        // Sliced images without a sprite or a border end here too and are drawn as one quad.
        sub(0, 0, 1, 1, 0, 0, 1, 1);
    }
    if (!cmd.vertices.empty()) frame.commands.push_back(std::move(cmd));
}

namespace {

struct LineInfo {
    // Pixels from the top of the line down to its baseline.
    int ascent;
    // Pixels from this line's top to the next one's, line spacing included.
    float skip;
};

/// A text broken into lines at one base size.
struct TextLayout {
    // `lines`, `lineWidths` and `info` run in parallel: the same index means the same line in
    // each.
    std::vector<std::vector<Piece>> lines;
    std::vector<float> lineWidths;
    std::vector<LineInfo> info;
    float widest = 0.0f;
    float height = 0.0f; // of every line, shown or not
};

// Fills lines greedily, working in screen pixels throughout. A single word wider than the box is
// not split and sticks out, which is why callers must still check `widest`.
TextLayout layOut(const Text& text, std::string_view shown, int size, float scale, float boxW, FontCache& fonts) {
    const bool baseBold = text.fontStyle == Text::FontStyle::Bold;
    auto runs = RichText::parse(shown, text.color, static_cast<float>(size), baseBold, text.richText);
    TextLayout out;
    // Words, spaces and line breaks, each with its style.
    out.lines.resize(1);
    out.lineWidths.assign(1, 0.0f);
    bool wrap = text.horizontalOverflow == Text::HorizontalOverflow::Wrap;
    // Trailing spaces go, along with their widths, so that centred and right-aligned lines are
    // placed by their visible text.
    auto newLine = [&] {
        while (!out.lines.back().empty() && out.lines.back().back().space) {
            out.lineWidths.back() -= static_cast<float>(out.lines.back().back().width);
            out.lines.back().pop_back();
        }
        out.lines.emplace_back();
        out.lineWidths.push_back(0.0f);
    };
    for (const auto& run : runs) {
        int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
        size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                newLine();
                ++i;
                continue;
            }
            // Each piece is a stretch of only spaces or of no spaces: "ab  cd" gives "ab", two
            // spaces and "cd". Line breaks end a piece and are handled above.
            bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            Piece p{s.substr(i, j - i), px, run.bold, run.color, 0, space};
            p.width = fonts.measure(p.text, px, run.bold);
            i = j;
            // This holds after an explicit line break as well; only the very first line keeps its
            // leading spaces.
            if (space && out.lines.back().empty() && out.lines.size() > 1) continue; // no leading space after a wrap
            bool hasWord = std::any_of(out.lines.back().begin(), out.lines.back().end(),
                                       [](const Piece& q) { return !q.space; });
            // A break needs a word already on the line, as moving an overlong first word down
            // would gain nothing. The half pixel absorbs rounding: in a box of 100, a line of 60
            // takes a word of 40 but not one of 41.
            if (!space && wrap && hasWord && out.lineWidths.back() + p.width > boxW + 0.5f) newLine();
            out.lineWidths.back() += static_cast<float>(p.width);
            out.lines.back().push_back(std::move(p));
        }
    }
    // Called for its trimming of the last line; the empty line it opens is then removed again,
    // together with its width.
    newLine();
    out.lines.pop_back();
    out.lineWidths.pop_back();

    int basePx = std::max(1, static_cast<int>(std::lround(size * scale)));
    for (auto& line : out.lines) {
        // An empty line takes the height of the base style, so blank lines keep their space. Other
        // lines use the largest ascent and skip among their pieces, so mixed sizes don't overlap.
        FontCache::Metrics mm = fonts.metrics(basePx, baseBold);
        int ascent = line.empty() ? mm.ascent : 0;
        float skip = line.empty() ? static_cast<float>(mm.lineSkip) : 0.0f;
        for (auto& p : line) {
            FontCache::Metrics pm = fonts.metrics(p.px, p.bold);
            ascent = std::max(ascent, pm.ascent);
            skip = std::max(skip, static_cast<float>(pm.lineSkip));
        }
        // A spacing of zero or less counts as 1, so lines can't collapse or run upwards.
        skip *= text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
        out.info.push_back({ascent, skip});
        out.height += skip;
    }
    for (float w : out.lineWidths) out.widest = std::max(out.widest, w);
    return out;
}

/// The first `limit` characters of UTF-8 `text` (all of it when shorter).
std::string_view firstCharacters(std::string_view text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // inside a character
        // Only first bytes of characters get here, so the cut never splits one. With a limit of 2,
        // "aéb" returns three bytes, as the "é" takes two.
        if (characters++ == limit) return text.substr(0, i);
    }
    return text;
}

} // namespace

// Lays the label out unrotated in screen pixels, then places every piece along the element's own
// axes, so a rotated label keeps its line breaks.
void UiPainter::paintText(const Text& text, const UiGraphics::Entry& e, Color tint, Frame& frame, const Rect& clip) {
    if (text.text.empty()) return;
    FontCache& fonts = FontCache::get();
    if (!fonts.available()) return;
    Vec2 size = text.rectTransform()->rect().size();
    Vec2 ex = e.corners[3] - e.corners[0], ey = e.corners[1] - e.corners[0];
    float lenX = std::sqrt(ex.x * ex.x + ex.y * ex.y), lenY = std::sqrt(ey.x * ey.x + ey.y * ey.y);
    // Screen pixels per canvas unit, taken from the width or, when that is 0, from the height: a
    // rectangle 200 wide that covers 300 pixels gives 1.5.
    float scale = size.x > 0 ? lenX / size.x : size.y > 0 ? lenY / size.y : 1.0f;
    // The negated comparison also catches NaN, which fails every ordered comparison.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    float boxW = size.x * scale, boxH = size.y * scale;
    // Unit vectors along the text and down the lines, in y-up screen space. A side without length
    // gets the upright default, which avoids a division by zero.
    Vec2 axisX = lenX > 0 ? ex / lenX : Vec2(1, 0);
    Vec2 axisDown = lenY > 0 ? -ey / lenY : Vec2(0, -1);

    std::string_view shown = firstCharacters(text.text, Text::kMaxShownCharacters);
    if (shown.size() < text.text.size()) {
        // Once per label and text: it is drawn every frame.
        static std::unordered_map<int, size_t> reported;
        // The byte count stored per label tells whether to report again. The exchange saves the
        // new count during the comparison, so the next frame stays quiet.
        auto [it, fresh] = reported.try_emplace(text.instanceId(), text.text.size());
        if (fresh || std::exchange(it->second, text.text.size()) != text.text.size())
            Log::warning("Text on '" + text.gameObject()->name() + "' holds " + std::to_string(text.text.size()) +
                         " bytes; only its first " + std::to_string(Text::kMaxShownCharacters) +
                         " characters are shown");
    }

    int fontSize = text.fontSize;
    if (text.resizeTextForBestFit) {
        // The largest size that fits the rectangle; the smallest allowed when none does.
        int lo = std::max(1, text.resizeTextMinSize), hi = std::max(lo, text.resizeTextMaxSize);
        while (lo < hi) {
            // Rounds up so that the search always advances: with lo 10 and hi 11, mid is 11.
            // Rounding down would give 10 and leave lo unchanged forever.
            int mid = lo + (hi - lo + 1) / 2;
            TextLayout trial = layOut(text, shown, mid, scale, boxW, fonts);
            // The width is tested even for wrapped text, because a long word can still stick out.
            if (trial.widest <= boxW + 0.5f && trial.height <= boxH + 0.5f) lo = mid;
            else hi = mid - 1;
        }
        fontSize = lo;
    }
    TextLayout layout = layOut(text, shown, fontSize, scale, boxW, fonts);
    const auto& lines = layout.lines;
    const auto& lineWidths = layout.lineWidths;
    const auto& info = layout.info;

    size_t shownLines = lines.size();
    if (text.verticalOverflow == Text::VerticalOverflow::Truncate) {
        float used = 0;
        shownLines = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Lines that would cross the bottom are dropped whole, but the first always stays.
            // With skips of 20 in a box of 50, two lines use 40 and the third would need 60.
            if (i > 0 && used + info[i].skip > boxH + 0.5f) break;
            used += info[i].skip;
            ++shownLines;
        }
    }
    float total = 0;
    for (size_t i = 0; i < shownLines; ++i) total += info[i].skip;

    // Alignment counts three columns in each of three rows from the upper left: 5 is column 2, row
    // 1, so alignX is 1 and alignY 0.5.
    int a = std::clamp(static_cast<int>(text.alignment), 0, 8);
    float alignX = static_cast<float>(a % 3) * 0.5f, alignY = static_cast<float>(a / 3) * 0.5f;
    // Only shown lines count. Text taller than the box gives a negative y, so middle and bottom
    // alignment let it stick out above.
    float y = (boxH - total) * alignY;
    float h = static_cast<float>(Screen::height());
    Rect cl = entryClip(e, clip, h);
    Vec2 origin = e.corners[1]; // upper-left, screen y-up
    for (size_t li = 0; li < shownLines; ++li) {
        // Same-style neighbours are drawn as one piece, as wide as one image may be.
        std::vector<Piece> merged;
        for (auto& p : lines[li]) {
            if (!merged.empty() && sameStyle(merged.back(), p) &&
                merged.back().width + p.width <= FontCache::kMaxPieceWidth) {
                merged.back().text += p.text;
                // Widths are added up, not measured again, so the pen moves exactly as far as the
                // layout assumed.
                merged.back().width += p.width;
                merged.back().space = merged.back().space && p.space;
            } else merged.push_back(p);
        }
        float x = (boxW - lineWidths[li]) * alignX;
        float baseline = y + static_cast<float>(info[li].ascent);
        for (auto& p : merged) {
            if (p.space) {
                x += static_cast<float>(p.width);
                continue;
            }
            // When no texture comes back, the piece isn't drawn but the pen still advances, so
            // later pieces keep their places.
            TextureView tex = fonts.piece(p.text, p.px, p.bold);
            FontCache::Metrics pm = fonts.metrics(p.px, p.bold);
            if (tex.valid()) {
                Color col = p.color * tint;
                col.a *= e.alpha;
                // Pieces of different sizes share the baseline: with ascents of 30 and 15, the
                // smaller one starts 15 pixels lower.
                float top = baseline - static_cast<float>(pm.ascent);
                auto at = [&](float dx, float dy) { return toPixels(origin + axisX * dx + axisDown * dy, h); };
                DrawCommand cmd;
                cmd.texture = tex;
                cmd.color = col;
                cmd.clip = cl;
                float w = static_cast<float>(tex.width), hh = static_cast<float>(tex.height);
                FrameVertex ll{at(x, top + hh), {0, 1}}, ul{at(x, top), {0, 0}}, ur{at(x + w, top), {1, 0}},
                    lr{at(x + w, top + hh), {1, 1}};
                cmd.vertices = {ll, ul, ur, ll, ur, lr};
                if (col.a > 0) frame.commands.push_back(std::move(cmd));
            }
            x += static_cast<float>(p.width);
        }
        y += info[li].skip;
    }
}

namespace {

/// Position of every active object of the tree in hierarchy (depth-first) order.
/// An object's place in the tree and the window-pixel rectangle its masks clip it to.
struct TreePlace {
    int order = 0;
    Rect clip;
};

// Numbers the tree parent first, siblings in child order. `clip` is passed by value, so a mask
// narrows it for its own subtree and not for its siblings. An inactive object leaves out its whole
// subtree.
void numberTree(const GameObject* go, const Canvas* root, Rect clip,
                std::unordered_map<const GameObject*, TreePlace>& places) {
    if (!go->activeInHierarchy()) return;
    // Stored before the masks are read, so an object's own mask limits its descendants and not its
    // own effects. The map's size before the insertion is the next number.
    places.emplace(go, TreePlace{static_cast<int>(places.size()), clip});
    // Masks clip what their children draw, effects (a figure in a scroll view) included.
    const RectTransform* rt = go->rectTransform();
    const RectMask2D* rectMask = go->getComponent<RectMask2D>();
    const Mask* mask = go->getComponent<Mask>();
    if (rt && ((rectMask && rectMask->enabled()) || (mask && mask->enabled()))) {
        Vec3 c[4];
        rt->getWorldCorners(c);
        const float h = static_cast<float>(Screen::height());
        // Takes the upright bounds of the four corners, so a rotated mask clips to the rectangle
        // around it.
        Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const Vec3& corner : c) {
            Vec2 p = toPixels(root->worldToScreen(corner), h);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        clip = intersect(clip, Rect::minMax(lo, glm::max(lo, hi)));
    }
    for (int i = 0; i < go->childCount(); ++i) numberTree(go->child(i), root, clip, places);
}

// Item positions are world coordinates at depth 0, which the root canvas turns into screen pixels.
void paintEffect(const DrawList::Item& it, const Canvas* root, const Rect& clip, Frame& frame) {
    if (it.color.a <= 0) return;
    const float h = static_cast<float>(Screen::height());
    DrawCommand cmd;
    cmd.texture = spriteView(it.sprite.get());
    cmd.color = it.color;
    cmd.clip = clip;
    cmd.vertices.reserve(it.triangles.size());
    for (const auto& v : it.triangles)
        cmd.vertices.push_back({toPixels(root->worldToScreen({v.position, 0}), h), v.uv});
    frame.commands.push_back(std::move(cmd));
}

} // namespace

// Merges two sequences, the collected elements and the effects, by place in the tree. The tree is
// numbered only when there are effects.
void UiPainter::paintCanvas(Canvas* root, Frame& frame, const Rect& clip,
                            const std::vector<const DrawList::Item*>& effects) {
    std::vector<UiGraphics::Entry> entries;
    UiGraphics::collectCanvas(root, entries);
    // Effects go in by their owner's place in the tree: after the owner's own elements.
    std::unordered_map<const GameObject*, TreePlace> order;
    std::vector<std::pair<TreePlace, const DrawList::Item*>> placed;
    if (!effects.empty()) {
        numberTree(root->gameObject(), root, clip, order);
        for (const DrawList::Item* it : effects) {
            // Effects whose owner isn't in the active tree of this canvas find no place and are
            // not drawn.
            auto found = order.find(it->owner.get());
            if (found != order.end()) placed.emplace_back(found->second, it);
        }
        // The stable sort keeps effects of one owner in the order they were given.
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first.order < b.first.order; });
    }
    size_t next = 0;
    // `next` only moves forward, so no effect is painted twice. The strict comparison holds an
    // effect back while its owner's elements are drawn: with the owner at 3 and elements at 3, 3
    // and 5, it is painted just before the one at 5.
    auto effectsBefore = [&](int place) {
        for (; next < placed.size() && placed[next].first.order < place; ++next)
            paintEffect(*placed[next].second, root, placed[next].first.clip, frame);
    };
    for (const auto& e : entries) {
        // Comes before the visibility check, so a hidden element still lets the effects ahead of
        // it through.
        if (!placed.empty()) {
            auto found = order.find(e.graphic->gameObject());
            if (found != order.end()) effectsBefore(found->second.order);
        }
        if (e.hidden || e.alpha <= 0.0f) continue;
        Color tint = Color::white();
        // Only the graphic that the selectable names as its target takes the state's tint; others
        // stay white, which changes nothing when multiplied.
        if (auto* sel = e.graphic->getComponent<Selectable>(); sel && sel->targetGraphic.get() == e.graphic)
            tint = sel->currentTint();
        if (auto* img = dynamic_cast<const Image*>(e.graphic)) paintImage(*img, e, tint, frame, clip);
        else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) paintText(*txt, e, tint, frame, clip);
    }
    // Paints the effects whose owners come at or after the last element, or all of them when the
    // canvas has no elements.
    effectsBefore(std::numeric_limits<int>::max());
}

} // namespace engine::render
