#include "online/online_scene_manager.h"

#include "platform/core/log.h"

void OnlineSceneManager::loadSelectMode() { engine::Log::info("The online mode is not built yet"); }
