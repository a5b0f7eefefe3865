#pragma once
// The full-screen interface area that a banner would shrink: with a banner showing its top edge
// moves down by the banner's share of the canvas (100 of every 720 canvas units), without one it
// fills its parent. Popups that must stay clear of the banner are created under it. It follows
// every banner visibility report while it lives.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <functional>

class RectTransformResizeByAds : public engine::Component {
public:
    /// Looked up on first use (see rectTransform()).
    engine::Ref<engine::RectTransform> _rectTransform;
    /// Raised after every resize.
    engine::Event<> OnDimensionChange;
    bool isAdsShowing = false;

    engine::RectTransform* rectTransform();
    /// False while the game is ad-free, else whether a banner shows.
    bool isShowAds() const;
    /// Leaves room for a banner at the top.
    void ShowAds();
    /// Fills the parent up to its top.
    void NonAds();

    /// The banner height in pixels for this screen (the facade's formula).
    static float GetBannerAdsPixelHeight();
    /// Kept for the banner plumbing; does nothing.
    static void RequestBannerAdsVisibility(std::function<void(bool)> returnVisibility);

    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<RectTransformResizeByAds>& t);

private:
    void applyVisibility();
    /// The listener on the static visibility event, removed again when this goes.
    engine::Event<bool>::Token visibilityToken_ = 0;
};
