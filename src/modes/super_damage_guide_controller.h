#pragma once
// The tutorial's third step: use the super damage item. The view points at the item; the player
// closes it through its close area (which lies over the item, so the same press uses it), and the
// first shot released after that completes the step. A shot while the view is still open does
// not count.
#include "combat/control/drag_console_controller.h"
#include "foundation/interface/rect_transform_touch.h"
#include "modes/guide_step_controller.h"

#include <functional>

class SuperDamageGuideController : public GuideStepController {
public:
    /// The close area of the view; what it hides is bound in the scene.
    engine::Ref<RectTransformTouch> closeTouch;
    engine::Ref<engine::GameObject> superDamageGuideView;
    /// The player's drag control, taken when the step starts.
    engine::Ref<DragConsoleController> player;

    /// Nothing to switch on or off for this step.
    void enablePlayerGuide() {}
    void disablePlayerGuide() {}
    /// Checks `action` at once and then every 0.1 s until it answers true.
    engine::Routine workUntil(std::function<bool()> action);

    static void reflect(engine::TypeBuilder<SuperDamageGuideController>& t);

    void onEnable() override;
    void onDisable() override;

private:
    void playerShootAction();
    DragConsoleController::ShotEvent::Token shotToken_ = 0;
    engine::Ref<DragConsoleController> listened_;
};
