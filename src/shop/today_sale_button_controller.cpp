/*
 * Removes the button when it is enabled without a sale, and on a press opens whichever sale is
 * running. The sales are asked for again at each press, as one may have ended since the button was
 * enabled.
 */
#include "shop/today_sale_button_controller.h"

#include "shop/buy_armor_notification_controller.h"
#include "shop/sale_popup_controller.h"

void TodaySaleButtonController::reflect(engine::TypeBuilder<TodaySaleButtonController>& t) {
    t.method("clicked", &TodaySaleButtonController::clicked);
}

void TodaySaleButtonController::onEnable() {
    if (!SalePopupController::isHasSale() && !BuyArmorNotificationController::isSaleNotification())
        engine::destroy(gameObject());
}

void TodaySaleButtonController::clicked() {
    const bool package = SalePopupController::isHasSale();
    const bool character = BuyArmorNotificationController::isSaleNotification();
    if (package && character) {
        if (count % 2 != 0) BuyArmorNotificationController::ShowSaleNotification();
        else SalePopupController::showSalePopup(false);
    } else if (character) {
        BuyArmorNotificationController::ShowSaleNotification();
    } else if (package) {
        SalePopupController::showSalePopup(false);
    }
    // Presses with one sale or none count too, so the alternation need not begin with the package
    // sale.
    ++count;
}
