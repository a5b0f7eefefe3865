/*
 * Switches scenes by name, with a shared preparation in freeMemory that runs before the load in
 * every method except the restart.
 */
#include "modes/scene_manager.h"

#include "foundation/utilities/scene_names.h"
#include "modes/trial_scene_controller.h"
#include "platform/core/application.h"
#include "platform/core/scenes.h"
#include "platform/core/time.h"
#include "wallet/game_pref.h"

void SceneManager::freeMemory() {
    engine::Application::unloadUnusedAssets();
    // Objects are freed the moment they are destroyed, so there is no collector to run here.
    engine::Time::setTimeScale(1.0f);
}

void SceneManager::startMenu() {
    freeMemory();
    engine::Scenes::load(SceneName::kStart);
}

void SceneManager::playingScene() {
    freeMemory();
    engine::Scenes::load(GamePref::isLeftHand() ? SceneName::kPlaying : SceneName::kPlayingRight);
}

void SceneManager::trialScene(int weaponID, int armorID) {
    // Both indices go into static members, so they outlive the scene that is being replaced and
    // can be read by the trial.
    TrialSceneController::weaponID = weaponID;
    TrialSceneController::armorID = armorID;
    freeMemory();
    engine::Scenes::load(SceneName::kWeaponTrial);
}

void SceneManager::twoPlayer() {
    freeMemory();
    engine::Scenes::load(SceneName::kTwoPlayer);
}

void SceneManager::CampaignPlay() {
    freeMemory();
    engine::Scenes::load(SceneName::kCampaign);
}

void SceneManager::onlinePlay() {
    freeMemory();
    engine::Scenes::load(SceneName::kOnlinePlay);
}

void SceneManager::spin() {
    freeMemory();
    engine::Scenes::load(SceneName::kSpinReward);
}

// Skips freeMemory, so a time scale of 0 stays 0 after the restart unless the caller resets it.
void SceneManager::resetCurrentScene() { engine::Scenes::load(engine::Scenes::activeIndex()); }
