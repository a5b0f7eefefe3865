/*
 * Runs the tutorial step for the super damage item. Enabling it holds back the automatic stickman
 * and the item spawns, listens for the player's shots and shows the view; disabling it undoes the
 * first three. A shot completes the step only once the view is hidden.
 */
#include "modes/super_damage_guide_controller.h"

void SuperDamageGuideController::reflect(engine::TypeBuilder<SuperDamageGuideController>& t) {
    t.base<GuideStepController>();
    t.field("closeTouch", &SuperDamageGuideController::closeTouch);
    t.field("superDamageGuideView", &SuperDamageGuideController::superDamageGuideView);
    t.field("player", &SuperDamageGuideController::player);
}

void SuperDamageGuideController::onEnable() {
    blockAutomaticStickman();
    hideItemSpawns();
    player = engine::Scenes::findObjectOfType<DragConsoleController>();
    if (player) {
        // Kept apart from the public player field, so onDisable detaches from the control it
        // subscribed to even if player has changed since.
        listened_ = player;
        shotToken_ = player->onShootable.add(this, [this](float, float, engine::Vec3) { playerShootAction(); });
    } else {
        engine::Log::warning("Tutorial: no player drag control in the scene; the item step waits for none");
    }
    if (superDamageGuideView) superDamageGuideView->setActive(true);
}

void SuperDamageGuideController::onDisable() {
    if (listened_ && shotToken_) listened_->onShootable.remove(shotToken_);
    listened_ = nullptr;
    shotToken_ = 0;
    enableAutomaticStickman();
    showItemSpawns();
}

void SuperDamageGuideController::playerShootAction() {
    // Without a view there is nothing to close, so the first shot completes the step.
    if (superDamageGuideView && superDamageGuideView->activeInHierarchy()) return;
    onGuideCompleted.raise();
}

engine::Routine SuperDamageGuideController::workUntil(std::function<bool()> action) {
    while (!action()) co_await engine::wait::seconds(0.1);
}
