/*
 * Writes the world position only, so the held transform keeps its own rotation and scale.
 */
#include "foundation/relays/transform_gripper.h"

void TransformGripper::lateUpdate() {
    if (gripable) gripable->setPosition(transform()->position());
}

void TransformGripper::reflect(engine::TypeBuilder<TransformGripper>& t) {
    t.field("gripable", &TransformGripper::gripable);
}
