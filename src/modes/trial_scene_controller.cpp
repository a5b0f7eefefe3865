#include "modes/trial_scene_controller.h"

void TrialSceneController::reflect(engine::TypeBuilder<TrialSceneController>&) {}
