/*
 * Places root canvases on the screen or before a camera and converts points between their world
 * space and screen pixels. Mode, camera and scale are read from the topmost canvas, so a nested
 * one answers as its root does. Enabled canvases register in an active set; updateAllRoots() goes
 * through the roots among them and lets each one recompute its size, position and scale.
 */
#include "platform/ui/canvas.h"

#include "platform/anim/active_set.h"
#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/scene_order.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || !p->getComponentInParent<Canvas>();
}

// Walks to the very top and keeps the last canvas met, so with three nested canvases the outermost
// wins.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    if (auto* scaler = root->getComponent<CanvasScaler>())
        return scaler->computeScale(Screen::width(), Screen::height());
    return 1.0f;
}

// Downgrades a camera canvas whose camera is unset or destroyed, so eventCamera() and the
// placement below need no check of their own.
Canvas::RenderMode Canvas::effectiveMode() const {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera) return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

Camera* Canvas::eventCamera() const {
    Canvas* root = rootCanvas();
    switch (effectiveMode()) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
    case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Vec2 Canvas::worldToScreen(const Vec3& world) const {
    Camera* cam = eventCamera();
    // Without a camera, world units are taken as screen pixels.
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->worldToScreenPoint(world);
    return {s.x, s.y};
}

Vec3 Canvas::screenToWorld(Vec2 screen) const {
    Camera* cam = eventCamera();
    // The depth comes from the root's plane and replaces whatever z the camera returns.
    float z = rootCanvas()->transform()->position().z;
    if (!cam) return {screen.x, screen.y, z};
    Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, z};
}

void Canvas::updateRootPlacement() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A 1920x1080 screen at scale 1.5 gives a canvas of 1280x720 units, which the local scale then
    // enlarges to the full screen.
    Vec2 size{w / s, h / s};
    Camera* cam = effectiveMode() == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    Vec3 position{w * 0.5f, h * 0.5f, 0.0f};
    float worldPerUnit = s;
    if (cam) {
        // The canvas fills the camera's view: its height in canvas units spans the view's height.
        Vec3 c = cam->transform()->position();
        Vec2 e = cam->halfExtents();
        Rect px = cam->pixelRect();
        // World units per pixel: a half height of 5 over 1000 pixels gives 0.01, so at s 2 one
        // canvas unit covers 0.02 world units. A viewport without height falls back to 1 instead
        // of dividing by 0.
        float pixelsToWorld = px.height > 0 ? 2.0f * e.y / px.height : 1.0f;
        worldPerUnit = s * pixelsToWorld;
        // The screen centre, which is the canvas's centre, seen through this camera.
        Vec3 centre = cam->screenToWorldPoint({w * 0.5f, h * 0.5f, planeDistance});
        position = {centre.x, centre.y, c.z + planeDistance};
    }
    // These setters run only on a difference, so a frame in which nothing changed does not write
    // them again.
    if (rt->anchorMin() != Vec2(0.5f)) rt->setAnchorMin({0.5f, 0.5f});
    if (rt->anchorMax() != Vec2(0.5f)) rt->setAnchorMax({0.5f, 0.5f});
    if (rt->pivot() != Vec2(0.5f)) rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(size); // notifies the tree only when the size changed
    if (rt->position() != position) rt->setPosition(position);
    Vec3 scale{worldPerUnit, worldPerUnit, worldPerUnit};
    if (rt->localScale() != scale) rt->setLocalScale(scale);
}

void Canvas::onEnable() {
    // Placed at once as well, so that a canvas just enabled has its size before the next
    // updateAllRoots().
    ActiveSet<Canvas>::add(this);
    updateRootPlacement();
}

void Canvas::onDisable() { ActiveSet<Canvas>::remove(this); }

std::vector<Canvas*> Canvas::activeRoots() {
    // Only the first canvas of an object counts, as a walk asking each object for its canvas sees.
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : ActiveSet<Canvas>::snapshot())
        if (Canvas* c = r.get();
            c && c->isActiveAndEnabled() && c->gameObject()->getComponent<Canvas>() == c && c->isRootCanvas())
            out.push_back(c);
    SceneOrder::sortAs(out);
    return out;
}

void Canvas::updateAllRoots() {
    // The list is built before the first placement, so placing one canvas does not disturb the
    // walk.
    for (Canvas* c : activeRoots()) c->updateRootPlacement();
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode);
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("worldCamera", &Canvas::worldCamera);
    t.field("planeDistance", &Canvas::planeDistance);
}

} // namespace engine
