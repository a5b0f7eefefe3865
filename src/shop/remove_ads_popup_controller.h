#pragma once
// The remove-ads offer (template "Remove Ads Popup"): its buy button turns the ad-free state on
// with AddCoin coins and removes every remove-ads button of the scene; once the state is on, a
// further press only closes the popup. The popup destroys itself
// once it is disabled (fully hidden); the next press of a button makes a new one.
#include "foundation/interface/popup.h"
#include "platform/core/core.h"

class RemoveAdsPopupController : public engine::Component {
public:
    static constexpr const char* kTemplate = "Remove Ads Popup";

    engine::Ref<::Popup> Popup;
    int AddCoin = 3500;

    /// A new popup under the top canvas; null (logged) without a template or canvas.
    static RemoveAdsPopupController* ShowPopup();
    void BuyButton();
    void onDisable() override;

    static void reflect(engine::TypeBuilder<RemoveAdsPopupController>& t);
};
