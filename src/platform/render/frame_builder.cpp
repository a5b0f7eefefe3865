/*
 * Turns the current world into a flat list of draw commands in window pixels, rebuilt from nothing
 * on each call. World objects and UI are gathered first, then every camera sorts what it sees into
 * one list and emits it, and overlay canvases and screen items follow. World draw-list items that
 * belong to a canvas are claimed before the camera loop, so the loop can skip them. Camera and
 * screen positions arrive with y up and are flipped here against the window height. Commands and
 * lookup tables borrow sprite pixels and draw-list items by address, so those must stay put while
 * they are in use.
 */
#include "platform/render/frame_builder.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphics.h"
#include "platform/ui/ui_module.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace engine::render {
namespace {

// The range check comes before the shift because shifting a 32-bit mask by a negative amount or by
// 32 or more is undefined. Layer 5 is seen when bit 5 (value 32) of the mask is set. The camera
// must not be null.
bool seesLayer(const Camera* cam, int layer) { return layer >= 0 && layer < 32 && (cam->cullingMask >> layer) & 1u; }

// Borrows the sprite's pixels without copying them. A null or empty sprite gives an invalid view,
// which the drawing takes as plain colour. The id passes through uint32_t so that a negative one
// is not sign-extended: -1 becomes 0xFFFFFFFF with the upper half of the key zero.
TextureView viewOf(const Sprite* s) {
    if (!s || s->width() <= 0 || s->height() <= 0 || s->pixels().empty()) return {};
    return {s->pixels().data(), s->width(), s->height(), static_cast<uint64_t>(static_cast<uint32_t>(s->instanceId()))};
}

// Emits one quad. A renderer without a sprite still draws, as a plain rectangle of its own size
// around its centre.
void emitSprite(const SpriteRenderer& sr, const Camera& cam, const Rect& clip, float h, Frame& frame) {
    const Sprite* s = sr.sprite.get();
    Vec2 size = s ? s->worldSize() : sr.size;
    Vec2 pivot = s ? s->pivot : Vec2(0.5f);
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(size.x > 0 && size.y > 0) || sr.color.a <= 0) return;
    // The pivot sits at the local origin: size (2, 4) with pivot (0.5, 0) spans (-1, 0) to (1, 4).
    Vec2 lo = -pivot * size, hi = lo + size;
    Transform* t = sr.transform();
    // Each corner goes through the transform and the camera separately, so rotation and scale need
    // no special handling.
    auto px = [&](float x, float y) {
        Vec3 sp = cam.worldToScreenPoint(t->transformPoint({x, y, 0}));
        return Vec2(sp.x, h - sp.y);
    };
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite mirrors
    // inside its own rectangle and does not swing around its pivot.
    float s0 = sr.flipX ? 1.0f : 0.0f, s1 = 1.0f - s0;
    float t0 = sr.flipY ? 1.0f : 0.0f, t1 = 1.0f - t0; // t0 at the top edge
    DrawCommand cmd;
    cmd.texture = viewOf(s);
    cmd.color = sr.color;
    cmd.clip = clip;
    FrameVertex ll{px(lo.x, lo.y), {s0, t1}}, ul{px(lo.x, hi.y), {s0, t0}}, ur{px(hi.x, hi.y), {s1, t0}},
        lr{px(hi.x, lo.y), {s1, t1}};
    cmd.vertices = {ll, ul, ur, ll, ur, lr};
    frame.commands.push_back(std::move(cmd));
}

// With a camera, positions are world points on the plane z = 0; with null they are already screen
// pixels, y up. Both end in the same flip below.
void emitItem(const DrawList::Item& it, const Camera* cam, const Rect& clip, float h, Frame& frame) {
    if (it.color.a <= 0) return;
    DrawCommand cmd;
    cmd.texture = viewOf(it.sprite.get());
    cmd.color = it.color;
    cmd.clip = clip;
    cmd.vertices.reserve(it.triangles.size());
    for (const auto& v : it.triangles) {
        Vec2 s = v.position;
        if (cam) {
            Vec3 sp = cam->worldToScreenPoint({s.x, s.y, 0});
            s = {sp.x, sp.y};
        }
        cmd.vertices.push_back({{s.x, h - s.y}, v.uv});
    }
    frame.commands.push_back(std::move(cmd));
}

// Disjoint rectangles give an empty one, never a negative size: x ranges 0..10 and 20..30 give lo
// 20 and hi 10, and hi is raised to 20.
Rect intersect(const Rect& a, const Rect& b) {
    Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return Rect::minMax(lo, glm::max(lo, hi));
}

using CanvasEffects = std::unordered_map<const Canvas*, std::vector<const DrawList::Item*>>;

/// World items whose owner lies below one of the drawn root canvases, by that canvas; `taken`
/// marks them (by index) so that no camera draws them as well.
CanvasEffects effectsByCanvas(const std::vector<DrawList::Item>& items, const std::vector<Canvas*>& roots,
                              std::vector<char>& taken) {
    CanvasEffects out;
    taken.assign(items.size(), 0);
    const GameObject* lastOwner = nullptr;
    const Canvas* lastRoot = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawList::Item& it = items[i];
        const GameObject* owner = it.space == Space::World ? it.owner.get() : nullptr;
        if (!owner) continue;
        if (owner != lastOwner) { // a system's particles come one after the other
            lastOwner = owner;
            const Canvas* c = owner->getComponentInParent<Canvas>();
            lastRoot = c ? c->rootCanvas() : nullptr;
            // A canvas whose root is not being drawn does not claim the item, so it stays with the
            // cameras.
            if (lastRoot && std::find(roots.begin(), roots.end(), lastRoot) == roots.end()) lastRoot = nullptr;
        }
        if (!lastRoot) continue;
        out[lastRoot].push_back(&it);
        taken[i] = 1;
    }
    return out;
}

} // namespace

// Sprites, roots and claimed items are collected once and shared by all cameras; only the
// per-camera list is built anew.
void FrameBuilder::build(Frame& frame) {
    ui::refreshLayout();
    // Must run before the draw list is read below, or what it queues would miss this frame.
    Debug::submitLines();
    const int W = Screen::width(), H = Screen::height();
    const float h = static_cast<float>(H);
    frame.width = W;
    frame.height = H;
    frame.commands.clear();
    const Rect screen{0, 0, static_cast<float>(W), h};
    DrawCommand clear;
    clear.kind = DrawCommand::Kind::Fill;
    clear.color = Color::black();
    clear.clip = screen;
    frame.commands.push_back(clear);

    std::vector<SpriteRenderer*> sprites;
    World::get().forEachObject(
        [&](GameObject* go) {
            for (SpriteRenderer* sr : go->getComponents<SpriteRenderer>())
                if (sr->isActiveAndEnabled()) sprites.push_back(sr);
        },
        false);
    std::vector<Canvas*> roots = UiGraphics::rootsInDrawOrder();
    // A reference, not a copy: the canvas table and the sort entries keep addresses of these
    // elements, so the list must not change until the last item is emitted.
    const auto& items = DrawList::items();
    // World items of objects inside a canvas are drawn with that canvas; the rest by the cameras.
    std::vector<char> taken;
    CanvasEffects inCanvas = effectsByCanvas(items, roots, taken);
    auto paint = [&](Canvas* c, const Rect& area) {
        auto found = inCanvas.find(c);
        // A lasting empty vector lets both branches bind by reference, so no item list is copied
        // for a canvas.
        static const std::vector<const DrawList::Item*> none;
        UiPainter::paintCanvas(c, frame, area, found == inCanvas.end() ? none : found->second);
    };

    for (Camera* cam : Camera::allByDepth()) {
        Rect vp = cam->pixelRect();
        // The viewport's upper edge becomes the clip's top: in a 600-pixel-high window, a viewport
        // with y 0 and height 300 gives top 300, the lower half.
        Rect clip = intersect({vp.x, h - vp.yMax(), vp.width, vp.height}, screen);
        if (clip.width <= 0 || clip.height <= 0) continue;
        if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
            DrawCommand bg;
            bg.kind = DrawCommand::Kind::Fill;
            bg.color = cam->backgroundColor;
            bg.clip = clip;
            frame.commands.push_back(bg);
        }
        // (sorting order, kind, sequence) -> what to draw.
        struct Entry {
            // `kind` also says which type `what` points to, so the casts in the drawing loop must
            // match the values pushed here.
            int order, kind, seq;
            const void* what;
        };
        std::vector<Entry> list;
        int seq = 0;
        for (SpriteRenderer* sr : sprites)
            if (seesLayer(cam, sr->gameObject()->layer())) list.push_back({sr->sortingOrder, 0, seq++, sr});
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawList::Item& it = items[i];
            // An item whose owner has gone since it was submitted is not drawn anywhere.
            if (it.space == Space::World && !taken[i] && !it.owner.wasSetButDestroyed() && seesLayer(cam, it.layer))
                list.push_back({it.sortingOrder, 1, seq++, &it});
        }
        for (Canvas* c : roots) {
            auto mode = c->effectiveMode();
            // A camera canvas is painted only by the camera it names, while a world-space canvas
            // is painted again for each camera that sees its layer.
            bool mine = (mode == Canvas::RenderMode::ScreenSpaceCamera && c->worldCamera.get() == cam) ||
                        (mode == Canvas::RenderMode::WorldSpace && seesLayer(cam, c->gameObject()->layer()));
            if (mine) list.push_back({c->sortingOrder, 2, seq++, c});
        }
        // `seq` is unique within the list, so no two entries compare equal. At equal order a
        // sprite precedes an item and an item precedes a canvas, whatever order they were found
        // in.
        std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.order, a.kind, a.seq) < std::tie(b.order, b.kind, b.seq);
        });
        for (const Entry& e : list) {
            if (e.kind == 0) emitSprite(*static_cast<const SpriteRenderer*>(e.what), *cam, clip, h, frame);
            else if (e.kind == 1) emitItem(*static_cast<const DrawList::Item*>(e.what), cam, clip, h, frame);
            else {
                // A world-space canvas maps to the screen through its event camera.
                paint(static_cast<Canvas*>(const_cast<void*>(e.what)), clip);
            }
        }
    }
    for (Canvas* c : roots)
        if (c->effectiveMode() == Canvas::RenderMode::ScreenSpaceOverlay) paint(c, screen);
    std::vector<const DrawList::Item*> overlay;
    for (const auto& it : items)
        if (it.space == Space::Screen) overlay.push_back(&it);
    // Stability matters here, since only the sorting order is compared: items with equal order
    // keep the order in which the list holds them.
    std::stable_sort(overlay.begin(), overlay.end(), [](const DrawList::Item* a, const DrawList::Item* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const auto* it : overlay) emitItem(*it, nullptr, screen, h, frame);
}

} // namespace engine::render
