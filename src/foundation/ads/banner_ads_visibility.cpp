/*
 * Carries visibility reports from the facade to the event. baseHandler is added first, so
 * AdsVisible is already current when layouts are told.
 */
#include "foundation/ads/banner_ads_visibility.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"

namespace {
void baseHandler(bool visible) {
    BannerAdsVisibility::AdsVisible = visible;
    if (visible && RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(false);
}
} // namespace

engine::Event<bool> BannerAdsVisibility::withBaseHandler() {
    engine::Event<bool> event;
    event.add(&baseHandler);
    return event;
}

void BannerAdsVisibility::OnBannerAdsVisibilityChangeListener(bool visible) {
    OnBannerAdsVisibilityChange.raise(visible);
}

void BannerAdsVisibility::Init() {
    if (Initialized) return;
    GlobalFunction::RequestBannerAdsVisibility(&BannerAdsVisibility::OnBannerAdsVisibilityChangeListener);
    // Set after the request, so a request that throws can be tried again.
    Initialized = true;
}

void BannerAdsVisibility::resetForTests() {
    AdsVisible = false;
    // Cleared in place rather than replaced, so tokens that layouts still hold never name a new listener.
    OnBannerAdsVisibilityChange.reset();
    // The reset dropped this handler as well; it must go back before any layout adds its own.
    OnBannerAdsVisibilityChange.add(&baseHandler);
    Initialized = false;
}
