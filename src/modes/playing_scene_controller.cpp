#include "modes/playing_scene_controller.h"

void PlayingSceneController::reflect(engine::TypeBuilder<PlayingSceneController>&) {}
