/*
 * Freezes the parent fighter in start() and schedules destroy(), which thaws the fighter and
 * removes the effect.
 */
#include "combat/items/freeze_element.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"

void FreezeElement::reflect(engine::TypeBuilder<FreezeElement>& t) {
    t.field("archer", &FreezeElement::archer);
    t.field("destroyed", &FreezeElement::destroyed);
    t.method("destroy", &FreezeElement::destroy);
}

void FreezeElement::start() {
    engine::GameObject* parent = gameObject()->parent();
    archer = parent ? parent->getComponent<StickmanArcherCharacter>() : nullptr;
    if (!archer) {
        engine::Log::warning("Freeze effect \"" + gameObject()->name() + "\" is not below a fighter root");
    } else {
        archer->setFreeze(true);
        // Negating both the x scale and the x offset mirrors the picture about the fighter: an
        // offset of 0.5 becomes -0.5.
        if (archer->facingLeft()) {
            engine::Vec3 s = transform()->localScale();
            transform()->setLocalScale({-s.x, s.y, 0.0f});
            engine::Vec3 p = transform()->localPosition();
            transform()->setLocalPosition({-p.x, p.y, p.z});
        }
    }
    // Scheduled outside the branch so that an effect without a fighter is removed as well. The
    // string is the method name registered in reflect().
    invoke("destroy", kFreezeSeconds);
}

void FreezeElement::destroy() {
    // A direct call may come before the timed one; the flag keeps the second from thawing the
    // fighter again.
    if (destroyed) return;
    destroyed = true;
    // A web that still holds the fighter keeps it frozen; the web's own end thaws it.
    if (archer && archer->webHolds <= 0) archer->setFreeze(false);
    engine::destroy(gameObject());
}
