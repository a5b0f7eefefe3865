/*
 * Grants the ad-free state with its coins and clears the scene of the buttons that offer it.
 * ShowPopup makes the popup, BuyButton does the granting and starts the hiding, and onDisable
 * destroys the object.
 */
#include "shop/remove_ads_popup_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/utilities/uni_go_func.h"
#include "shop/remove_ads_button_controller.h"
#include "shop/shop_coin_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

RemoveAdsPopupController* RemoveAdsPopupController::ShowPopup() {
    return UniGOFunc::InstantiatePopupAdsSize<RemoveAdsPopupController>(kTemplate);
}

void RemoveAdsPopupController::BuyButton() {
    // A second press while the popup plays out (or a second popup) must not pay again.
    if (RemoveAdsPref::IsAdRemoved()) {
        if (Popup) Popup->hide();
        return;
    }
    // Switched on before the coins are added, since this state is what the check above uses to
    // stop a second payment.
    RemoveAdsPref::RemoveAds();
    GamePref::addCoin(AddCoin);
    CoinController::UpdateUIAll(0.0f, 0.6f);
    // A button tests the state only in its own awake, so those already in the scene must be
    // removed here.
    for (RemoveAdsButtonController* button : engine::Scenes::findObjectsOfType<RemoveAdsButtonController>())
        engine::destroy(button->gameObject());
    ShopCoinController::ItemBuySound();
    if (Popup) Popup->hide();
}

void RemoveAdsPopupController::onDisable() { engine::destroy(gameObject()); }

void RemoveAdsPopupController::reflect(engine::TypeBuilder<RemoveAdsPopupController>& t) {
    t.field("Popup", &RemoveAdsPopupController::Popup);
    t.field("AddCoin", &RemoveAdsPopupController::AddCoin);
    t.method("BuyButton", &RemoveAdsPopupController::BuyButton);
}
