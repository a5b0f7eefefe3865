#pragma once
// The stored ad-free state. Once granted nothing clears it but the settings reset.
#include "platform/core/static_resets.h"

#include <functional>
#include <string_view>

class RemoveAdsPref {
public:
    RemoveAdsPref() = delete;

    /// Integer in the preference store: 1 = ad-free; missing or anything else = ads on.
    static constexpr std::string_view RemoveAdsKey = "RemoveAds";
    /// Called after the grant.
    static inline std::function<void()> OnRemoveAd = [] {};

    static bool IsAdRemoved();
    /// Stores the ad-free state, hides the banner and calls OnRemoveAd.
    static void RemoveAds();
    /// OnRemoveAd back to doing nothing (tests).
    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};
