/*
 * Raises onTouchDown for a press inside a rectangle and onClicked for a release inside it, polling
 * the primary pointer every frame. start() caches the rectangle, and until then update() does
 * nothing.
 */
#include "foundation/interface/rect_transform_touch.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

void RectTransformTouch::start() {
    engine::RectTransform* own = gameObject()->rectTransform();
    if (!own) {
        engine::Log::warning("RectTransformTouch on '" + gameObject()->name() + "' needs a rectangle; removed");
        // rectTransform stays unset on this path unless the scene data filled it.
        engine::destroy(this);
        return;
    }
    rectTransform = engine::Ref<engine::RectTransform>(own);
}

bool RectTransformTouch::contains(engine::Vec2 screen) const {
    if (!rectTransform) return false;
    // The screen point goes onto the plane of the canvas the area lies on: an overlay canvas
    // has its own world (screen pixels), which no camera maps to.
    engine::Vec3 world;
    if (auto* canvas = gameObject()->getComponentInParent<engine::Canvas>()) {
        world = canvas->rootCanvas()->screenToWorld(screen);
    } else {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return false;
        world = cam->screenToWorldPoint({screen.x, screen.y, 0.0f});
    }
    // Testing in the rectangle's own space takes its scale and rotation into account: at scale 2,
    // a point 80 units right of the pivot is local 40, inside a rectangle reaching from -50 to 50.
    engine::Vec3 local = rectTransform->inverseTransformPoint(world);
    return rectTransform->rect().contains({local.x, local.y});
}

void RectTransformTouch::update() {
    if (!rectTransform) return;
    if (engine::Input::getMouseButtonDown(0)) {
        // Set for a press anywhere, so a release inside counts even when the press began outside.
        inTouchDown = true;
        engine::Ref<RectTransformTouch> self(this);
        if (contains(engine::Input::mousePosition())) onTouchDown.raise();
        // A listener may have destroyed this component, so no member may be read before this test.
        if (!self) return;
    }
    if (engine::Input::getMouseButtonUp(0) && inTouchDown) {
        bool inside = contains(engine::Input::mousePosition());
        // Reset before onClicked for the same reason: nothing touches the component after the
        // event.
        inTouchDown = false;
        if (inside) onClicked.raise();
    }
}

void RectTransformTouch::reflect(engine::TypeBuilder<RectTransformTouch>& t) {
    t.field("rectTransform", &RectTransformTouch::rectTransform);
    t.field("onTouchDown", &RectTransformTouch::onTouchDown);
    t.field("onClicked", &RectTransformTouch::onClicked);
    t.field("inTouchDown", &RectTransformTouch::inTouchDown);
}
