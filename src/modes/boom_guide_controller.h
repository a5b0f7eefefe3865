#pragma once
// The tutorial's second step: shoot an explosive. The opponent stands still and an explosive is
// placed at the top edge of the screen right above the player; setting it off completes the step,
// whether or not anybody stands in its blast.
#include "combat/effects/boom_controller.h"
#include "modes/guide_step_controller.h"

class BoomGuideController : public GuideStepController {
public:
    /// The explosive's template.
    engine::Ref<BoomController> boomPrefab;
    engine::Ref<engine::GameObject> boomGuideView;

    static void reflect(engine::TypeBuilder<BoomGuideController>& t);

    void onEnable() override;
    void onDisable() override;

private:
    void placeExplosive();
    void onExplode();
};
