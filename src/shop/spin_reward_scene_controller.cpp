/*
 * Hides the ads when the wheel scene starts and brings them back when it is destroyed. Ad removal
 * is checked afresh at both ends, so ads removed in between do not return.
 */
#include "shop/spin_reward_scene_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "modes/scene_manager.h"

void SpinRewardSceneController::start() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(false);
}

void SpinRewardSceneController::onDestroy() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(true);
}

void SpinRewardSceneController::backButton() { SceneManager::startMenu(); }

void SpinRewardSceneController::reflect(engine::TypeBuilder<SpinRewardSceneController>& t) {
    t.method("backButton", &SpinRewardSceneController::backButton);
}
