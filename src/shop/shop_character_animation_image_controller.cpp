/*
 * A routine started on enable alternates the skill animation with the idle one after random waits,
 * while update separately shows or hides the figure by its distance from the middle of the canvas.
 * Neither waits for the other: the skill cycle does not look at whether the figure is shown.
 */
#include "shop/shop_character_animation_image_controller.h"

#include "platform/core/random.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

float ShopCharacterAnimationImageController::nextDelay() const {
    // The two ends may be authored in either order, and a negative pick becomes 0: (7, 2) waits 2
    // to 7 s.
    const float lo = std::min(SkillDelayTime.x, SkillDelayTime.y), hi = std::max(SkillDelayTime.x, SkillDelayTime.y);
    return std::max(0.0f, engine::Random::range(lo, hi));
}

void ShopCharacterAnimationImageController::onEnable() { startRoutine(PlaySkill(nextDelay())); }

engine::Routine ShopCharacterAnimationImageController::PlaySkill(float delay) {
    for (;;) {
        co_await engine::wait::realtime(delay);
        // The figure may be gone after a wait, so it is tested anew each time; the routine then
        // ends.
        if (!SkeletonGraphic) co_return;
        SkeletonGraphic->setAnimation(0, SkillKey, false);
        const float length = SkillTime > 0.0f ? SkillTime : SkeletonGraphic->animationDuration(SkillKey);
        // A skill of no length still gives the idle a frame back before the next wait.
        co_await engine::wait::realtime(std::max(length, 0.0f));
        if (!SkeletonGraphic) co_return;
        SkeletonGraphic->setAnimation(0, IdleKey, true);
        delay = nextDelay();
    }
}

void ShopCharacterAnimationImageController::update() {
    if (!MainGrapic) return;
    // Measured from the middle of the canvas the preview is drawn on, in its units: the
    // interface's world space starts at the screen's corner.
    float x = transform()->position().x;
    if (engine::Canvas* canvas = getComponentInParent<engine::Canvas>()) {
        engine::Canvas* root = canvas->rootCanvas();
        if (engine::RectTransform* area = root ? root->rectTransform() : nullptr) {
            engine::Vec3 local = area->inverseTransformPoint(transform()->position());
            // Local coordinates count from the pivot: with the pivot at the left edge of a
            // 1000-wide canvas, local x 700 minus centre 500 gives 200, which is shown.
            x = local.x - area->rect().center().x;
        }
    }
    const bool shown = std::isfinite(x) && x > -kShownReach && x < kShownReach;
    if (MainGrapic->gameObject()->activeSelf() != shown) MainGrapic->gameObject()->setActive(shown);
}

void ShopCharacterAnimationImageController::reflect(engine::TypeBuilder<ShopCharacterAnimationImageController>& t) {
    t.field("MainGrapic", &ShopCharacterAnimationImageController::MainGrapic);
    t.field("SkeletonGraphic", &ShopCharacterAnimationImageController::SkeletonGraphic);
    t.field("SkillDelayTime", &ShopCharacterAnimationImageController::SkillDelayTime);
    t.field("IdleKey", &ShopCharacterAnimationImageController::IdleKey);
    t.field("SkillTime", &ShopCharacterAnimationImageController::SkillTime);
    t.field("SkillKey", &ShopCharacterAnimationImageController::SkillKey);
}
