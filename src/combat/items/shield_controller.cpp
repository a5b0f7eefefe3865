/*
 * Ties a shield to the fighter on its parent object, flips scale and position once at start if
 * that fighter faces left, then runs two timers from `duration`: hide animation, then removal.
 */
#include "combat/items/shield_controller.h"

#include "combat/root/stickman_archer_character.h"
#include "platform/anim/animator.h"

#include <algorithm>

void ShieldController::reflect(engine::TypeBuilder<ShieldController>& t) {
    t.field("objCollider", &ShieldController::objCollider);
    t.field("archer", &ShieldController::archer);
    t.field("duration", &ShieldController::duration);
}

void ShieldController::awake() { objCollider = getComponent<engine::Collider2D>(); }

void ShieldController::start() {
    engine::GameObject* parent = gameObject()->parent();
    archer = parent ? parent->getComponent<StickmanArcherCharacter>() : nullptr;
    if (archer && archer->facingLeft()) {
        engine::Vec3 s = transform()->localScale();
        transform()->setLocalScale({-s.x, s.y, 0.0f});
        engine::Vec3 p = transform()->localPosition();
        transform()->setLocalPosition({-p.x, p.y, p.z});
    }
    // Both delays are clamped at zero. With duration 5 hiding starts at 4 s and removal at 5 s;
    // with 0.5 hiding starts without delay.
    startRoutine(hideLater(std::max(0.0f, duration - kHideSeconds)));
    engine::destroy(gameObject(), std::max(0.0f, duration));
}

engine::Routine ShieldController::hideLater(float seconds) {
    co_await engine::wait::seconds(seconds);
    if (auto* animator = getComponentInChildren<engine::Animator>(true)) animator->setBool("show", false);
}
