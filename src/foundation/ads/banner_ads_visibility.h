#pragma once
// Whether a banner is showing, for the layouts that leave room for it. No banner handler ever
// reports, so AdsVisible stays false and the layouts keep their full size; the plumbing stays
// so that a banner can come back without touching the layouts.
#include "platform/core/event.h"
#include "platform/core/static_resets.h"

class BannerAdsVisibility {
    static engine::Event<bool> withBaseHandler();

public:
    BannerAdsVisibility() = delete;

    static inline bool AdsVisible = false;
    /// Raised with each reported visibility. Its first listener is the base handler: it keeps
    /// AdsVisible and hides a banner that shows while the game is ad-free. Layouts add theirs
    /// (with themselves as owner, so a destroyed layout is skipped).
    static inline engine::Event<bool> OnBannerAdsVisibilityChange = withBaseHandler();
    static inline bool Initialized = false;

    /// Forwards a reported visibility to OnBannerAdsVisibilityChange as it stands then.
    static void OnBannerAdsVisibilityChangeListener(bool visible);
    /// Registers the listener with the facade once per run (the start screen calls it each time).
    static void Init();
    /// Back to the state of a new run (tests).
    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};
