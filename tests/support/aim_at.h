#pragma once
// The pull a person makes on a drag control to send a fighter's projectile at 45 degrees through
// a part of another fighter, for a fighter facing either way: the launch speed is solved as the
// projectile solves it (its tip half a length ahead of the middle the solver aims), and the pull
// length is the control's power mapping run backwards. The pull is the finger's offset from
// where it pressed; the shot goes the other way.
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/weapon_generator.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"

#include <cmath>
#include <string>

namespace testsupport {

inline engine::Vec2 pullToward(StickmanArcherCharacter* shooter, DragConsoleController* drag,
                               StickmanArcherCharacter* target, const std::string& part) {
    using engine::Vec2;
    StickmanArcherController* body = shooter ? shooter->archer() : nullptr;
    WeaponGenerator* point = body && !body->arrowPosition.empty() ? body->arrowPosition.front().get() : nullptr;
    engine::GameObject* partObject = target ? target->gameObject()->findChild(part) : nullptr;
    auto* collider = partObject ? partObject->getComponent<engine::Collider2D>() : nullptr;
    if (!point || !collider || !drag) return {0, 0};
    const bool right = body->transform()->lossyScale().x >= 0;
    const float side = right ? 1.0f : -1.0f;
    engine::RectTransform* spot = point->rectTransform();
    const Vec2 from(spot->transformPoint({spot->rect().center(), 0}));
    const engine::Rect b = collider->bounds();
    const Vec2 to = Vec2{b.x + b.width / 2, b.y + b.height / 2} + Vec2{-23.0f * side, 19.0f};
    ArrowController* arrow = point->arrowPrefab->gameObject()->getComponent<ArrowController>();
    const Vec2 gravity = engine::Physics2D::gravity() * arrow->realGravityScale();
    const Vec2 dir{side * std::cos(glm::radians(45.0f)), std::sin(glm::radians(45.0f))};
    const float speed = glm::length(ArrowController::getForceByVector(dir, to - from, gravity));
    const float power = (speed - drag->minForce) / drag->maxForce;
    const float length = drag->minimumDragDistance + power * (drag->maximumDragDistance - drag->minimumDragDistance);
    return -dir * length;
}

/// Where a drag control's centre is drawn (the canvases draw at 1:1).
inline engine::Vec2 controlCentre(DragConsoleController* drag) {
    engine::RectTransform* r = drag->gameObject()->rectTransform();
    return engine::Vec2(r->transformPoint({r->rect().center(), 0}));
}

} // namespace testsupport
