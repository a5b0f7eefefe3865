#pragma once
// The root of a tree of interface elements. A root canvas (no canvas above it) that is not in
// world space owns its RectTransform: every frame (and when it wakes) its size becomes the
// screen's size divided by the scale factor, and it is placed so that one canvas unit covers
// `scaleFactor` screen pixels:
//   ScreenSpaceOverlay  world = screen pixels (centre at half the screen), drawn over every camera;
//   ScreenSpaceCamera   `planeDistance` in front of `worldCamera`, scaled to fill its view, drawn by
//                       that camera (overlay behaviour when it has none);
//   WorldSpace          placed and sized by its RectTransform like any object, drawn by every
//                       camera that sees its layer (`worldCamera` turns touches into its plane;
//                       Camera::main() when unset).
// A canvas below another canvas only groups; it draws and sorts with its root.
// Drawing order: overlay canvases after every camera; within a camera, by `sortingOrder`
// (then scene order); inside a canvas in hierarchy order, later siblings on top, the effects
// (particles, trails, lines) of an object inside the canvas included.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {

class Camera;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;
    /// World units in front of the camera (ScreenSpaceCamera).
    float planeDistance = 100.0f;

    bool isRootCanvas() const;
    /// The root of this canvas's tree (itself when it is one).
    Canvas* rootCanvas() const;
    /// Screen pixels per canvas unit, from the CanvasScaler on the root (1 without one).
    float scaleFactor() const;
    /// The camera that maps this canvas to the screen; null for an overlay.
    Camera* eventCamera() const;
    /// The render mode that is in effect (a camera canvas without a camera behaves as an overlay).
    RenderMode effectiveMode() const;

    /// A world point of this canvas's tree to screen pixels (y up).
    Vec2 worldToScreen(const Vec3& world) const;
    /// A screen point onto this canvas's plane, in world space.
    Vec3 screenToWorld(Vec2 screen) const;

    /// Sizes and places this root canvas for the current screen (no-op for others).
    void updateRootPlacement();
    /// Every root canvas on an active object, enabled, in scene order.
    static std::vector<Canvas*> activeRoots();
    /// Places every root canvas (the interface hook calls this before events and drawing).
    static void updateAllRoots();

    void awake() override { updateRootPlacement(); }
    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Canvas>& t);
};

} // namespace engine
