/*
 * Opens the remove-ads offer from a button that exists only while ads are on. The popup reference
 * is kept between presses, so a popup that still exists is shown again instead of a second one
 * being made.
 */
#include "shop/remove_ads_button_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/interface/popup.h"
#include "shop/remove_ads_popup_controller.h"

void RemoveAdsButtonController::awake() {
    if (RemoveAdsPref::IsAdRemoved()) engine::destroy(gameObject());
}

void RemoveAdsButtonController::ButtonClicked() {
    if (!Popup) Popup = engine::Ref<RemoveAdsPopupController>(RemoveAdsPopupController::ShowPopup());
    if (Popup && Popup->Popup) Popup->Popup->show();
}

void RemoveAdsButtonController::reflect(engine::TypeBuilder<RemoveAdsButtonController>& t) {
    t.field("Popup", &RemoveAdsButtonController::Popup);
    t.method("ButtonClicked", &RemoveAdsButtonController::ButtonClicked);
}
