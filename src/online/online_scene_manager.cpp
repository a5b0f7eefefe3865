/*
 * Sends every scene switch of the online flow through one helper, so that none of them can skip
 * freeing memory before the load.
 */
#include "online/online_scene_manager.h"

#include "modes/scene_manager.h"
#include "platform/core/scenes.h"

namespace {

void open(const char* scene) {
    SceneManager::freeMemory();
    engine::Scenes::load(scene);
}

} // namespace

void OnlineSceneManager::loadSelectMode() { open(kSelectPlayMode); }
void OnlineSceneManager::loadLoading() { open(kLoading); }
void OnlineSceneManager::loadCountdown() { open(kCountdown); }
void OnlineSceneManager::loadSurvival() { open(kSurvival); }
