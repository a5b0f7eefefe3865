#pragma once
// The tutorial's first step: aim and hit the opponent with the trajectory guide on. The opponent
// stands still, the hint shows, and every miss shows the hint again; the first hit on a fighter's
// body completes the step.
#include "combat/control/drag_console_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "foundation/interface/popup.h"
#include "modes/guide_step_controller.h"

class AimingGuideController : public GuideStepController {
public:
    engine::Ref<Popup> aimingGuideView;
    /// The player's drag control, taken when the step starts.
    engine::Ref<DragConsoleController> player;

    /// Turns the guided trajectory on and listens to the player's hits.
    void enablePlayerGuide();
    void disablePlayerGuide();
    /// Puts the body in its idle pose three times over two frames, so a bow pose already under
    /// way does not finish after it.
    engine::Routine idleStickman(engine::Ref<StickmanArcherController> archer);

    static void reflect(engine::TypeBuilder<AimingGuideController>& t);

    void onEnable() override;
    void onDisable() override;

private:
    void playerShootAction(const engine::Collision2D& collision);
    /// The body whose hits are listened to, and the listener.
    engine::Ref<StickmanArcherController> listenedBody_;
    ArrowController::ArrowEvent::Token hitToken_ = 0;
};
