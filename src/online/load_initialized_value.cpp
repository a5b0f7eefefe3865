/*
 * Checks the static pairing information once, on awake; when it is set, the scene is left to run
 * on.
 */
#include "online/load_initialized_value.h"

#include "online/online_loading_communicate.h"
#include "online/online_scene_manager.h"

void LoadInitializedValue::awake() {
    if (!OnlineLoadingCommunicate::pairedInformation) {
        engine::Log::info("A match scene opened without a pairing; back to the play-mode choice");
        OnlineSceneManager::loadSelectMode();
    }
}
