/*
 * Solid contact, a "boom" trigger and beMirror all start the same burst routine, so several may be
 * waiting for one ball. The `mirrored` flag, tested after the waits, lets the first through and
 * ends the others. The burst then strips the ball down to its effects and removes this component
 * last.
 */
#include "combat/effects/snow_weapon_controller.h"

#include "combat/effects/effect_placement.h"
#include "platform/anim/animator.h"
#include "platform/assets/layers.h"
#include "platform/core/text_format.h"

void SnowWeaponController::reflect(engine::TypeBuilder<SnowWeaponController>& t) {
    t.field("Image", &SnowWeaponController::Image);
    t.field("SnowExploder", &SnowWeaponController::SnowExploder);
    t.field("destroyComponents", &SnowWeaponController::destroyComponents);
    t.field("Tails", &SnowWeaponController::Tails);
    t.field("mirrored", &SnowWeaponController::mirrored);
    t.method("beMirror", &SnowWeaponController::beMirror);
}

void SnowWeaponController::onCollisionEnter2D(const engine::Collision2D&) {
    startRoutine(burst(getComponent<ArrowController>()));
}

void SnowWeaponController::onTriggerEnter2D(engine::Collider2D& other) {
    // The name is lower-cased first so that the match ignores case: "BigBoom" and "boom_2" both
    // count.
    if (engine::text::toLower(other.gameObject()->name()).find("boom") == std::string::npos) return;
    startRoutine(burst(getComponent<ArrowController>()));
}

void SnowWeaponController::beMirror(float, ArrowController* controller, const engine::Collision2D&) {
    startRoutine(burst(controller));
}

// The controller is held as a Ref because it may go during the waits; it is tested again before it
// is destroyed.
engine::Routine SnowWeaponController::burst(engine::Ref<ArrowController> controller) {
    co_await engine::wait::endOfFrame();
    co_await engine::wait::seconds(0);
    // No wait follows this test, so two routines cannot both pass it before the flag is set.
    if (mirrored) co_return;
    mirrored = true;
    for (const auto& c : destroyComponents)
        if (c) engine::destroy(c.get());
    for (const auto& tail : Tails)
        if (tail) tail->stop();
    if (SnowExploder) {
        SnowExploder->gameObject()->setActive(true);
        SnowExploder->play();
    }
    if (Image) engine::destroy(Image->gameObject());
    engine::GameObject* ball = gameObject();
    engine::destroy(ball, kBurstSeconds);
    if (controller) engine::destroy(controller.get());
    if (auto* animator = getComponent<engine::Animator>()) engine::destroy(animator);
    EffectPlacement::moveBelowCanvas(ball);
    ball->setLayer(engine::Layers::nameToLayer("UI"));
    engine::destroy(this);
}
