#include "online/online_loading_scene_controller.h"

void OnlineLoadingSceneController::reflect(engine::TypeBuilder<OnlineLoadingSceneController>& t) {
    t.field("playing", &OnlineLoadingSceneController::playing);
}
