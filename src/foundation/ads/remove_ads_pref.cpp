/*
 * Keeps the ad-free grant as a stored preference. RemoveAds saves it before telling anyone, so a
 * failing listener cannot undo it.
 */
#include "foundation/ads/remove_ads_pref.h"

#include "foundation/facade/global_function.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"

#include <exception>
#include <string>

bool RemoveAdsPref::IsAdRemoved() { return engine::PreferenceStore::getInt(RemoveAdsKey, 0) == 1; }

void RemoveAdsPref::RemoveAds() {
    engine::PreferenceStore::setInt(RemoveAdsKey, 1);
    engine::PreferenceStore::save();
    GlobalFunction::showAds(false);
    // Calling an empty std::function would throw, so a cleared listener is skipped.
    if (!OnRemoveAd) return;
    try {
        OnRemoveAd();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("The ad-free grant's listener failed: ") + e.what());
    }
}

void RemoveAdsPref::resetForTests() {
    OnRemoveAd = [] {};
}
