/*
 * Runs one tutorial step from its enabling to a hit on a fighter's body. Enabling holds the
 * opponent still, hides the item spawns, turns the player's guide on and subscribes
 * playerShootAction to the arrow hits of the player's own body. A hit either raises
 * onGuideCompleted or brings the hint back, and disabling undoes the set-up. listenedBody_ and
 * hitToken_ belong together: both are set on subscribing and both cleared by disablePlayerGuide.
 */
#include "modes/aiming_guide_controller.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"

void AimingGuideController::reflect(engine::TypeBuilder<AimingGuideController>& t) {
    t.base<GuideStepController>();
    t.field("aimingGuideView", &AimingGuideController::aimingGuideView);
    t.field("player", &AimingGuideController::player);
    t.method("enablePlayerGuide", &AimingGuideController::enablePlayerGuide);
    t.method("disablePlayerGuide", &AimingGuideController::disablePlayerGuide);
}

void AimingGuideController::onEnable() {
    if (StickmanArcherController* body = blockAutomaticStickman()) startRoutine(idleStickman(body));
    enablePlayerGuide();
    hideItemSpawns();
    if (aimingGuideView) aimingGuideView->show();
}

void AimingGuideController::onDisable() {
    enableAutomaticStickman();
    disablePlayerGuide();
    if (aimingGuideView && aimingGuideView->gameObject()->activeInHierarchy()) aimingGuideView->hide();
    showItemSpawns();
}

engine::Routine AimingGuideController::idleStickman(engine::Ref<StickmanArcherController> archer) {
    // The poses fall at about 0, 0.1 and 0.2 seconds, with no wait after the last. The archer is
    // tested each time because it may be gone after a wait.
    for (int i = 0; i < 3; ++i) {
        if (archer) archer->idle();
        if (i == 2) break;
        co_await engine::wait::seconds(0.1);
        co_await engine::wait::endOfFrame();
    }
}

void AimingGuideController::enablePlayerGuide() {
    player = engine::Scenes::findObjectOfType<DragConsoleController>();
    if (!player) {
        engine::Log::warning("Tutorial: no player drag control in the scene; the aim guide waits for none");
        return;
    }
    player->showGuide = true;
    StickmanArcherCharacter* fighter = player->archerCharacter.get();
    StickmanArcherController* body = fighter ? fighter->archer() : nullptr;
    if (!body) {
        engine::Log::warning("Tutorial: the player's fighter has no body; its hits cannot complete the aim step");
        return;
    }
    // Drops an earlier subscription first, so that enabling twice does not report one hit twice.
    if (listenedBody_ && hitToken_) listenedBody_->onArrowHit.remove(hitToken_);
    listenedBody_ = body;
    hitToken_ = body->onArrowHit.add(
        this, [this](float, ArrowController*, const engine::Collision2D& c) { playerShootAction(c); });
}

void AimingGuideController::disablePlayerGuide() {
    if (player) player->showGuide = false;
    if (listenedBody_ && hitToken_) listenedBody_->onArrowHit.remove(hitToken_);
    listenedBody_ = nullptr;
    hitToken_ = 0;
}

void AimingGuideController::playerShootAction(const engine::Collision2D& collision) {
    engine::Collider2D* hit = collision.collider();
    if (hit && hit->getComponentInParent<StickmanArcherController>()) {
        // A listener may disable this step during the raise; the second disablePlayerGuide then
        // finds no body and changes nothing more.
        onGuideCompleted.raise();
        disablePlayerGuide();
    } else if (aimingGuideView) {
        aimingGuideView->show();
    }
}
