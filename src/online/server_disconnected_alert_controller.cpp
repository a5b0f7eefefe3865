/*
 * Opens a popup from its template, fills in the description once on start, and ends by destroying
 * its own object. The button hides the popup if one is set and otherwise destroys the object
 * directly.
 */
#include "online/server_disconnected_alert_controller.h"

#include "foundation/interface/popup.h"
#include "foundation/language/game_language.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/core/text_format.h"

ServerDisconnectedAlertController* ServerDisconnectedAlertController::ShowPopup() {
    return UniGOFunc::InstantiatePopupAdsSize<ServerDisconnectedAlertController>(kTemplate);
}

void ServerDisconnectedAlertController::start() {
    // The time is read only here, so a value assigned after start has run does not reach the
    // label.
    if (Description)
        Description->setText(engine::text::format(GameLanguage::getText("OnlineServerMaintenanceDescription"), time));
}

void ServerDisconnectedAlertController::ButtonClicked() {
    if (popup) popup->hide();
    else engine::destroy(gameObject());
}

void ServerDisconnectedAlertController::onDisable() {
    // Destruction disables the component as well, so this check keeps a second destroy from being
    // issued.
    if (!gameObject()->isDestroyPending()) engine::destroy(gameObject());
}

void ServerDisconnectedAlertController::reflect(engine::TypeBuilder<ServerDisconnectedAlertController>& t) {
    t.field("time", &ServerDisconnectedAlertController::time);
    t.field("Description", &ServerDisconnectedAlertController::Description);
    t.field("popup", &ServerDisconnectedAlertController::popup);
    t.method("ButtonClicked", &ServerDisconnectedAlertController::ButtonClicked);
}
