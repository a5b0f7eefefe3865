/*
 * Moves the top edge of this area to suit the banner. start() and each visibility report go
 * through applyVisibility, which asks isShowAds afresh and picks ShowAds or NonAds; both write the
 * y of offsetMax and then raise OnDimensionChange. Removing ads doesn't resize the area by itself:
 * that waits for the next report or a direct call.
 */
#include "foundation/layout/rect_transform_resize_by_ads.h"

#include "foundation/ads/banner_ads_visibility.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace {
/// A banner takes 100 of the 720 canvas units of the reference height.
constexpr float kBannerShare = 100.0f / 720.0f;
} // namespace

engine::RectTransform* RectTransformResizeByAds::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    return _rectTransform.get();
}

bool RectTransformResizeByAds::isShowAds() const {
    // Comes first because AdsVisible may still be true once ads are removed.
    if (RemoveAdsPref::IsAdRemoved()) return false;
    return BannerAdsVisibility::AdsVisible;
}

void RectTransformResizeByAds::NonAds() {
    isAdsShowing = false;
    if (engine::RectTransform* rt = rectTransform()) {
        engine::Vec2 offset = rt->offsetMax();
        rt->setOffsetMax({offset.x, 0.0f});
    }
    // Raised even when the offset was already 0 or no rectangle was found. isAdsShowing is set
    // beforehand, so listeners read the new state.
    OnDimensionChange.raise();
}

void RectTransformResizeByAds::ShowAds() {
    isAdsShowing = true;
    if (engine::RectTransform* rt = rectTransform()) {
        float canvasHeight = 0.0f;
        // The nearest canvas above this area (its own object excluded).
        engine::GameObject* parent = gameObject()->parent();
        engine::Canvas* canvas = parent ? parent->getComponentInParent<engine::Canvas>() : nullptr;
        if (canvas && canvas->rectTransform()) canvasHeight = canvas->rectTransform()->rect().height;
        engine::Vec2 offset = rt->offsetMax();
        // The offset is negative because it runs down from the upper anchor: a canvas 1440 units
        // high gives -200. Without a canvas the height stays 0 and the area keeps its full size,
        // though isAdsShowing is true.
        rt->setOffsetMax({offset.x, -(canvasHeight * kBannerShare)});
    }
    OnDimensionChange.raise();
}

float RectTransformResizeByAds::GetBannerAdsPixelHeight() { return GlobalFunction::GetBannerAdsPixelHeight(); }

void RectTransformResizeByAds::RequestBannerAdsVisibility(std::function<void(bool)>) {}

void RectTransformResizeByAds::applyVisibility() {
    if (isShowAds()) ShowAds();
    else NonAds();
}

void RectTransformResizeByAds::start() {
    // The event tells only of later reports, so the present state is applied by hand first.
    applyVisibility();
    // The reported value is ignored, as isShowAds also weighs the removal of ads.
    visibilityToken_ = BannerAdsVisibility::OnBannerAdsVisibilityChange.add(this, [this](bool) { applyVisibility(); });
}

void RectTransformResizeByAds::onDestroy() {
    // The event outlives every scene: drop the listener instead of leaving a dead entry behind.
    if (visibilityToken_) BannerAdsVisibility::OnBannerAdsVisibilityChange.remove(visibilityToken_);
    // Zero stands for no listener, which is also the state when the object goes before start() has
    // run; a second call then removes nothing.
    visibilityToken_ = 0;
}

void RectTransformResizeByAds::reflect(engine::TypeBuilder<RectTransformResizeByAds>& t) {
    t.field("_rectTransform", &RectTransformResizeByAds::_rectTransform);
    t.field("OnDimensionChange", &RectTransformResizeByAds::OnDimensionChange);
    t.field("isAdsShowing", &RectTransformResizeByAds::isAdsShowing);
    t.method("ShowAds", &RectTransformResizeByAds::ShowAds);
    t.method("NonAds", &RectTransformResizeByAds::NonAds);
}
