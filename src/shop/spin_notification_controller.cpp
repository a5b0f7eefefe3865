#include "shop/spin_notification_controller.h"

#include "platform/core/log.h"
#include "shop/spin_reward_pref.h"

bool SpinNotificationController::isAvailable() {
    return SpinRewardPref::spinWaitTime - SpinRewardPref::getSpinTime() <= 0.0f;
}

void SpinNotificationController::show() {
    if (SpinRewardPref::disablePopup || !isAvailable()) return;
    engine::Log::info("The prize wheel is not built yet; the free-spin notice does not open");
    SpinRewardPref::disablePopup = true;
}
