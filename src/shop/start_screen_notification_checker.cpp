/*
 * Gives the offer rotator a turn if the shared pause has passed. The time is stamped even when the
 * rotator shows nothing, so an empty turn also starts a new pause.
 */
#include "shop/start_screen_notification_checker.h"

#include "modes/start_scene_controller.h"
#include "shop/start_screen_notification_controller.h"

void StartScreenNotificationChecker::start() {
    if (engine::Time::unscaledTime() - StartSceneController::lastNotificationTime <=
        StartSceneController::kNotificationPause)
        return;
    StartScreenNotificationController::ShowNotification();
    StartSceneController::lastNotificationTime = static_cast<float>(engine::Time::unscaledTime());
}
