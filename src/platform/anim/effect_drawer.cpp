#include "platform/anim/effect_drawer.h"

#include "platform/anim/active_set.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeletal_animation.h"
#include "platform/anim/trail_renderer.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_module.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using render::DrawList;
using render::Space;

int layerOf(const Component& c) { return c.gameObject() ? c.gameObject()->layer() : 0; }

constexpr int kMaxBands = 16;

Vec2 xy(const Vec3& v) { return {v.x, v.y}; }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// A polyline point of a strip: where, how wide (units) and which colour.
struct StripPoint {
    Vec2 position;
    float width;
    Color color;
};

/// A strip along the points, one quad per segment. The quads share their edge at each inner
/// point (turned halfway between the two segments), so a bent strip has no gaps at its joints.
void drawStrip(std::vector<StripPoint> pts, int layer) {
    // Coincident or broken points would give no direction; drop them first.
    std::vector<StripPoint> kept;
    kept.reserve(pts.size());
    for (const StripPoint& p : pts) {
        if (!finite(p.position) || !std::isfinite(p.width)) continue;
        if (!kept.empty() && glm::length(p.position - kept.back().position) < 1e-5f) continue;
        kept.push_back(p);
    }
    if (kept.size() < 2) return;
    const size_t n = kept.size();
    std::vector<Vec2> side(n); // half-width offset, to the left of the direction of travel
    for (size_t i = 0; i < n; ++i) {
        Vec2 from = kept[i == 0 ? 0 : i - 1].position, to = kept[i + 1 == n ? n - 1 : i + 1].position;
        Vec2 d = to - from;
        float len = glm::length(d);
        if (!(len > 1e-6f)) d = kept[i == 0 ? 1 : i].position - kept[i == 0 ? 0 : i - 1].position, len = glm::length(d);
        d /= len;
        side[i] = Vec2(-d.y, d.x) * (std::max(0.0f, kept[i].width) * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const StripPoint &a = kept[i], &b = kept[i + 1];
        if (a.width <= 0.0f && b.width <= 0.0f) continue;
        // An item has one colour, so a segment whose ends differ is cut into bands.
        float diff = std::max({std::fabs(a.color.r - b.color.r), std::fabs(a.color.g - b.color.g),
                               std::fabs(a.color.b - b.color.b), std::fabs(a.color.a - b.color.a)});
        const int bands = std::clamp(static_cast<int>(std::ceil(diff * kMaxBands)), 1, kMaxBands);
        for (int k = 0; k < bands; ++k) {
            float t0 = static_cast<float>(k) / bands, t1 = static_cast<float>(k + 1) / bands;
            Vec2 p0 = glm::mix(a.position, b.position, t0), p1 = glm::mix(a.position, b.position, t1);
            Vec2 s0 = glm::mix(side[i], side[i + 1], t0), s1 = glm::mix(side[i], side[i + 1], t1);
            DrawList::quad({p0 - s0, p0 + s0, p1 + s1, p1 - s1}, Color::lerp(a.color, b.color, (t0 + t1) * 0.5f),
                           Space::World, nullptr, 0, layer);
        }
    }
}

template <class T, class F>
void forEachLive(F&& fn) {
    for (const Ref<T>& r : ActiveSet<T>::snapshot())
        if (T* c = r.get(); c && c->isActiveAndEnabled()) fn(*c);
}

} // namespace

void EffectDrawer::drawAll() {
    // Nothing would take the geometry off the list without a frame being built this frame,
    // nor without a camera drawing it.
    if (!render::frameDue() || Camera::allByDepth().empty()) return;
    submitAll();
}

void EffectDrawer::submitAll() {
    forEachLive<SkeletalAnimation>([](const SkeletalAnimation& s) { draw(s); });
    // Lines, trails and particles belong to their objects, so one inside a canvas is drawn with it.
    forEachLive<LineRenderer>([](const LineRenderer& l) {
        DrawList::OwnerScope own(l.gameObject());
        draw(l);
    });
    forEachLive<TrailRenderer>([](const TrailRenderer& t) {
        DrawList::OwnerScope own(t.gameObject());
        draw(t);
    });
    forEachLive<ParticleSystem>([](const ParticleSystem& p) {
        DrawList::OwnerScope own(p.gameObject());
        draw(p);
    });
}

void EffectDrawer::draw(const ParticleSystem& system) {
    const int layer = layerOf(system);
    for (const ParticleSystem::Particle& p : system.particles()) {
        Vec2 at = xy(p.position);
        if (!finite(at) || !(p.size > 0.0f)) continue;
        DrawList::circle(at, p.size * 0.5f, p.color, Space::World, 0, layer, 12);
    }
}

void EffectDrawer::draw(const TrailRenderer& trail) {
    const double now = Time::time();
    auto at = [&](double recorded) {
        return trail.time > 0.0f ? math::clamp01(static_cast<float>((now - recorded) / trail.time)) : 0.0f;
    };
    std::vector<StripPoint> pts;
    pts.reserve(trail.points().size() + 1);
    for (const TrailRenderer::Point& p : trail.points()) {
        float t = at(p.time);
        pts.push_back({xy(p.position), math::lerp(trail.startWidth, trail.endWidth, t),
                       Color::lerp(trail.startColor, trail.endColor, t)});
    }
    // The head follows the object even before it has moved far enough for a new point.
    if (trail.emitting && !pts.empty() && trail.transform())
        pts.push_back({xy(trail.transform()->position()), trail.startWidth, trail.startColor});
    drawStrip(std::move(pts), layerOf(trail));
}

void EffectDrawer::draw(const LineRenderer& line) {
    std::vector<Vec2> world;
    world.reserve(line.positions.size() + 1);
    const Transform* tf = line.transform();
    for (const Vec3& p : line.positions) world.push_back(xy(line.useWorldSpace || !tf ? p : tf->transformPoint(p)));
    if (line.loop && world.size() > 2) world.push_back(world.front());
    if (world.size() < 2) return;
    // Width and colour run from start to end over the line's length.
    std::vector<float> along(world.size(), 0.0f);
    for (size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    const float total = along.back();
    std::vector<StripPoint> pts;
    pts.reserve(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        float f = total > 0.0f ? along[i] / total : 0.0f;
        pts.push_back({world[i], math::lerp(line.startWidth, line.endWidth, f) * line.widthMultiplier,
                       Color::lerp(line.startColor, line.endColor, f)});
    }
    drawStrip(std::move(pts), layerOf(line));
}

void EffectDrawer::drawFigure(const SkeletalAnimation& figure, SkeletonData& data) {
    // The rest pose, turned by the entries of the tracks in order: a later track's keys win.
    std::vector<float> turns = data.restRotations();
    for (int track = 0; track < figure.trackCount(); ++track) {
        std::shared_ptr<TrackEntry> entry = figure.current(track);
        const SkeletonData::AnimationData* anim = entry ? data.findAnimation(entry->animationName) : nullptr;
        if (!anim) continue;
        float t = std::max(0.0f, entry->trackTime);
        if (entry->duration > 0.0f) t = entry->loop ? std::fmod(t, entry->duration) : std::min(t, entry->duration);
        data.applyRotations(*anim, t, turns);
    }
    const std::vector<SkeletonData::Frame> frames = data.pose(turns);
    const Transform* tf = figure.transform();
    const int layer = layerOf(figure);
    DrawList::OwnerScope own(figure.gameObject());
    for (SkeletonData::Slot& slot : data.slots) {
        if (!(slot.color.a > 0.0f) || slot.bone >= static_cast<int>(frames.size())) continue;
        if (!slot.spriteLoaded) {
            slot.spriteLoaded = true;
            if (!slot.spriteName.empty()) slot.sprite = Resources::load<Sprite>(slot.spriteName);
        }
        const SkeletonData::Frame& f = frames[static_cast<size_t>(slot.bone)];
        const float turn = glm::radians(slot.rotation);
        const Vec2 ax(std::cos(turn), std::sin(turn)), ay(-std::sin(turn), std::cos(turn));
        auto corner = [&](float u, float v) {
            const Vec2 local = ax * ((u - slot.pivot.x) * slot.size.x) + ay * ((v - slot.pivot.y) * slot.size.y);
            return xy(tf->transformPoint(Vec3(f.apply(slot.position + local), 0.0f)));
        };
        std::array<Vec2, 4> box = {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
        bool ok = true;
        for (const Vec2& v : box) ok = ok && finite(v);
        if (ok) DrawList::quad(box, slot.color, Space::World, slot.sprite.get(), 0, layer);
    }
}

void EffectDrawer::draw(const SkeletalAnimation& figure) {
    const Transform* tf = figure.transform();
    if (!tf) return;
    // A figure with its own look draws that look, posed; one without is a box with the progress
    // of its animation.
    if (SkeletonData* data = figure.skeletonData.get(); data && !data->slots.empty()) {
        drawFigure(figure, *data);
        return;
    }
    std::array<Vec2, 4> box; // lower-left, upper-left, upper-right, lower-right
    Space space = Space::World;
    int order = 0;
    if (const RectTransform* rt = figure.rectTransform()) {
        Vec3 c[4];
        rt->getWorldCorners(c);
        const Canvas* canvas = figure.getComponentInParent<Canvas>();
        const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        if (root && root->effectiveMode() != Canvas::RenderMode::WorldSpace) {
            // A figure on a screen canvas is drawn where the canvas shows it, over the cameras.
            for (int i = 0; i < 4; ++i) box[static_cast<size_t>(i)] = root->worldToScreen(c[i]);
            space = Space::Screen;
            order = root->sortingOrder;
        } else {
            for (int i = 0; i < 4; ++i) box[static_cast<size_t>(i)] = xy(c[i]);
        }
    } else {
        Vec3 s = tf->lossyScale();
        Vec2 half = Vec2(std::fabs(s.x), std::fabs(s.y)) * (kFigureBoxSize * 0.5f);
        Vec2 o = xy(tf->position());
        box = {o + Vec2(-half.x, -half.y), o + Vec2(-half.x, half.y), o + Vec2(half.x, half.y),
               o + Vec2(half.x, -half.y)};
    }
    for (const Vec2& v : box)
        if (!finite(v)) return;
    const int layer = layerOf(figure);
    DrawList::quad(box, Color(0.15f, 0.15f, 0.15f, 0.6f), space, nullptr, order, layer);

    std::shared_ptr<TrackEntry> entry = figure.current(0);
    if (!entry) return;
    float progress = 1.0f;
    if (entry->duration > 0.0f) {
        float t = std::max(0.0f, entry->trackTime);
        progress = entry->loop ? std::fmod(t, entry->duration) / entry->duration : std::min(t / entry->duration, 1.0f);
    }
    if (!(progress > 0.0f)) return;
    // The bar fills the bottom tenth of the box from its left edge.
    auto point = [&](float u, float v) { return box[0] + (box[3] - box[0]) * u + (box[1] - box[0]) * v; };
    DrawList::quad({point(0, 0), point(0, 0.1f), point(progress, 0.1f), point(progress, 0)}, Color(0.3f, 0.9f, 0.4f, 1),
                   space, nullptr, order, layer);
}

} // namespace engine
