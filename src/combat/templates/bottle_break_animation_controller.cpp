/*
 * Connects the bottle preview to PreviewBurst: update stamps startTime, and the two methods,
 * registered by name for the animation events, show and hide the picture.
 */
#include "combat/templates/bottle_break_animation_controller.h"

#include "combat/templates/preview_burst.h"

void BottleBreakAnimationController::reflect(engine::TypeBuilder<BottleBreakAnimationController>& t) {
    t.field("image", &BottleBreakAnimationController::image);
    t.field("BottleBreakAnimation", &BottleBreakAnimationController::BottleBreakAnimation);
    t.field("startTime", &BottleBreakAnimationController::startTime);
    t.method("StartShoot", &BottleBreakAnimationController::StartShoot);
    t.method("EndShoot", &BottleBreakAnimationController::EndShoot);
}

void BottleBreakAnimationController::update() { PreviewBurst::markStart(startTime); }

void BottleBreakAnimationController::StartShoot() { PreviewBurst::startShoot(image.get()); }

void BottleBreakAnimationController::EndShoot() {
    // endShoot is evaluated first, so the bottle is hidden even when no shatter picture is set.
    if (PreviewBurst::endShoot(image.get(), startTime) && BottleBreakAnimation) BottleBreakAnimation->PlayParticle();
}
