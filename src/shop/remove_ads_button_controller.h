#pragma once
// A remove-ads button: opens the offer popup, making a new one when the last is gone. With the
// ad-free state on it removes itself as soon as it is created.
#include "platform/core/core.h"

class RemoveAdsPopupController;

class RemoveAdsButtonController : public engine::Component {
public:
    /// The popup this button opened; empty until then and once it is gone.
    engine::Ref<RemoveAdsPopupController> Popup;

    void ButtonClicked();
    void awake() override;

    static void reflect(engine::TypeBuilder<RemoveAdsButtonController>& t);
};
