/*
 * Turns the target's world-space corner and size into a viewport, view height and position for the
 * fitted camera. start() fits once and update() refits on movement alone, so a change in the
 * target's size or the screen's needs a call to UpdateRect, which is also reflected by name.
 */
#include "foundation/layout/camera_fit_rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"

#include <glm/geometric.hpp>

void CameraFitRectTransform::UpdateRect() {
    engine::Camera* main = engine::Camera::main();
    if (!RectTransform || !Camera || !main) return;
    engine::RectTransform* target = RectTransform.get();
    engine::Rect r = target->rect();
    engine::Vec3 s = target->transformVector({r.width, r.height, 0.0f});
    // The screen's corners on the target's plane, as distance in front of the main camera.
    float depth = target->position().z - main->transform()->position().z;
    engine::Vec3 p0 = main->screenToWorldPoint({0.0f, 0.0f, depth});
    engine::Vec3 p1 = main->screenToWorldPoint(
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), depth});
    engine::Vec3 d = p1 - p0;
    // Both spans are divisors below.
    if (d.x == 0.0f || d.y == 0.0f) return;
    engine::Vec3 m = target->transformPoint({r.x, r.y, 0.0f});
    // World 0 maps to the middle of the viewport, so the main camera is taken to stand at x 0, y
    // 0. With a screen 20 units wide, a left edge at -5 and a width of 10 give x 0.25 and width
    // 0.5.
    Camera->rect = engine::Rect{(d.x * 0.5f + m.x) / d.x, (d.y * 0.5f + m.y) / d.y, s.x / d.x, s.y / d.y};
    Camera->orthographicSize = s.y * 0.5f;
    engine::Vec3 centre = target->transformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    engine::Vec3 at = Camera->transform()->position();
    Camera->transform()->setPosition({centre.x, centre.y, at.z});
}

void CameraFitRectTransform::start() {
    UpdateRect();
    LastPosition = transform()->position();
}

void CameraFitRectTransform::update() {
    engine::Vec3 now = transform()->position();
    // Measured from the last fit, not the last frame, so slow drift adds up: at 0.3 units a frame
    // the fourth frame refits.
    if (glm::length(now - LastPosition) > 1.0f) {
        UpdateRect();
        LastPosition = now;
    }
}

void CameraFitRectTransform::reflect(engine::TypeBuilder<CameraFitRectTransform>& t) {
    t.field("RectTransform", &CameraFitRectTransform::RectTransform);
    t.field("Camera", &CameraFitRectTransform::Camera);
    t.field("Validate", &CameraFitRectTransform::Validate);
    t.field("LastPosition", &CameraFitRectTransform::LastPosition);
    t.method("UpdateRect", &CameraFitRectTransform::UpdateRect);
}
