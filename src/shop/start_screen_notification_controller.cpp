#include "shop/start_screen_notification_controller.h"

#include "platform/core/log.h"

void StartScreenNotificationController::InitNotification() {}

void StartScreenNotificationController::ShowNotification() {
    engine::Log::info("The start-screen offers are not built yet; no offer opens");
}
