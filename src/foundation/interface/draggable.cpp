/*
 * Puts the object's position right under the pointer on each drag call, so the offset at which it
 * was grabbed is not kept; without a main camera it stays put.
 */
#include "foundation/interface/draggable.h"

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

void Draggable::onMouseDrag() {
    if (!enabled()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec2 screen = engine::Input::mousePosition();
    engine::Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, 0.0f});
    transform()->setPosition({world.x, world.y, 0.0f});
}

void Draggable::reflect(engine::TypeBuilder<Draggable>&) {}
