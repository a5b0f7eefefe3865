/*
 * Connects the grenade preview to PreviewBurst: update stamps startTime, and the two methods,
 * registered by name for the animation events, show and hide the picture.
 */
#include "combat/templates/grenade_explode_animation_controller.h"

#include "combat/templates/preview_burst.h"

void GrenadeExplodeAnimationController::reflect(engine::TypeBuilder<GrenadeExplodeAnimationController>& t) {
    t.field("image", &GrenadeExplodeAnimationController::image);
    t.field("BottleBreakAnimation", &GrenadeExplodeAnimationController::BottleBreakAnimation);
    t.field("startTime", &GrenadeExplodeAnimationController::startTime);
    t.method("StartShoot", &GrenadeExplodeAnimationController::StartShoot);
    t.method("EndShoot", &GrenadeExplodeAnimationController::EndShoot);
}

void GrenadeExplodeAnimationController::update() { PreviewBurst::markStart(startTime); }

void GrenadeExplodeAnimationController::StartShoot() { PreviewBurst::startShoot(image.get()); }

void GrenadeExplodeAnimationController::EndShoot() {
    // The hiding happens inside the condition, so it takes place even when the burst is not due.
    if (PreviewBurst::endShoot(image.get(), startTime) && BottleBreakAnimation) BottleBreakAnimation->PlayParticle();
}
