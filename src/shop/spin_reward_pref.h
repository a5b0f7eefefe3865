#pragma once
// The wait for the next free spin of the prize wheel, on the run's unscaled clock and never
// stored: every run starts a new 1200 s wait. `disablePopup` is set once the free-spin notice was
// shown (or closed) in the current wait, so later start screens open nothing for it.
#include "platform/core/static_resets.h"

class SpinRewardPref {
public:
    SpinRewardPref() = delete;

    static inline float spinWaitTime = 1200.0f;
    /// Unscaled run time of the last free spin (0: the start of the run).
    static inline float rootTimePoint = 0.0f;
    static inline bool disablePopup = false;

    /// Seconds of unscaled run time since the last free spin.
    static float getSpinTime();
    /// A free spin starts a new wait: the notice may show again once it is due.
    static void resetSpinTime();

    /// Back to the state of a new run.
    static void resetStatics();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);
};
