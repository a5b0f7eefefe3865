#include "online/server_disconnected_alert_controller.h"

#include "platform/core/log.h"

void ServerDisconnectedAlertController::ShowPopup() {
    engine::Log::info("The online mode is not built yet; the online service counts as down");
}
