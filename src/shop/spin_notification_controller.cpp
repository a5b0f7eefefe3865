/*
 * Opens the free-spin notice once the wait has run out and the shared disablePopup flag is clear.
 * Showing or closing it sets that flag, and SpinRewardPref::resetSpinTime clears it again. A press
 * on the notice's button goes to the wheel scene.
 */
#include "shop/spin_notification_controller.h"

#include "foundation/utilities/uni_go_func.h"
#include "modes/scene_manager.h"
#include "shop/spin_reward_pref.h"

bool SpinNotificationController::isAvailable() {
    return SpinRewardPref::spinWaitTime - SpinRewardPref::getSpinTime() <= 0.0f;
}

void SpinNotificationController::show() {
    if (SpinRewardPref::disablePopup || !isAvailable()) return;
    // An existing popup is shown again instead of being cloned a second time; its clicked flag is
    // not reset here.
    if (spinNotification && spinNotification->popup) {
        spinNotification->popup->show();
    } else {
        spinNotification = UniGOFunc::InstantiatePopupAdsSize<SpinNotificationController>(kTemplate);
    }
    SpinRewardPref::disablePopup = true;
}

void SpinNotificationController::ButtonClicked() {
    if (clicked) return;
    clicked = true;
    SceneManager::spin();
}

void SpinNotificationController::close() {
    SpinRewardPref::disablePopup = true;
    if (popup) popup->hide();
}

void SpinNotificationController::reflect(engine::TypeBuilder<SpinNotificationController>& t) {
    t.field("popup", &SpinNotificationController::popup);
    t.field("clicked", &SpinNotificationController::clicked);
    t.method("ButtonClicked", &SpinNotificationController::ButtonClicked);
    t.method("close", &SpinNotificationController::close);
}
