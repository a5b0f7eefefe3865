/*
 * Finds the active cameras and converts points between screen pixels, viewport fractions and world
 * units. The conversions rest on two values worked out afresh on each call: the viewport in pixels
 * and half the visible size in world units. The second depends on the first through the aspect
 * ratio, so a resized window takes effect at once. Only the transform's position enters the
 * mapping.
 */
#include "platform/render/camera.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"

#include <algorithm>

namespace engine {

namespace {
void collectCameras(std::vector<Camera*>& out, bool onlyMain) {
    World::get().forEachObject(
        [&](GameObject* go) {
            if (onlyMain && !go->compareTag("MainCamera")) return;
            for (Camera* c : go->getComponents<Camera>())
                if (c->isActiveAndEnabled()) out.push_back(c);
        },
        false);
}
} // namespace

Camera* Camera::main() {
    std::vector<Camera*> cams;
    collectCameras(cams, true);
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allByDepth() {
    std::vector<Camera*> cams;
    collectCameras(cams, false);
    // The sort must be stable: cameras of equal depth keep the order in which they were collected.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edges are clamped rather than the size, so a rectangle hanging off the screen is
    // cut, not shifted. With x -0.25 and width 1, the edges are 0 and 0.75, leaving three quarters
    // of the screen width.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : kReferenceAspect;
}

Vec2 Camera::halfExtents() const {
    float a = aspect();
    float halfH = orthographicSize;
    // At 4:3 with size 360, half the height grows to 480 and half the width is 640, the same width
    // as at 16:9.
    if (fitReferenceAspect && a < kReferenceAspect) halfH = orthographicSize * kReferenceAspect / a;
    return {halfH * a, halfH};
}

Vec3 Camera::screenToViewportPoint(const Vec3& s) const {
    Rect r = pixelRect();
    return {math::safeDivide(s.x - r.x, r.width), math::safeDivide(s.y - r.y, r.height), s.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
    Vec3 c = transform()->position();
    Vec2 e = halfExtents();
    return {c.x + (v.x * 2 - 1) * e.x, c.y + (v.y * 2 - 1) * e.y, c.z + v.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

Vec3 Camera::worldToScreenPoint(const Vec3& w) const {
    Vec3 c = transform()->position();
    Vec2 e = halfExtents();
    Rect r = pixelRect();
    // Inverse of viewportToWorldPoint. An extent of zero puts the point in the middle of the
    // viewport instead of dividing by zero.
    float vx = e.x > 0 ? (w.x - c.x) / (2 * e.x) + 0.5f : 0.5f;
    float vy = e.y > 0 ? (w.y - c.y) / (2 * e.y) + 0.5f : 0.5f;
    return {r.x + vx * r.width, r.y + vy * r.height, w.z - c.z};
}

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("rect", &Camera::rect);
    t.field("fitReferenceAspect", &Camera::fitReferenceAspect);
}

} // namespace engine
