#pragma once
// The online gifts' count per calendar day and the run's waiting clock. The count is stored with
// the local date it belongs to; reading it on another day starts the day at gift 0. The clock is
// not stored: it counts real time from the start of the run, then from the last collect.
#include "platform/core/static_resets.h"

#include <string>

class OnlineGiftPref {
public:
    OnlineGiftPref() = delete;

    static inline const std::string todayKey = "online gift day";
    static inline const std::string onlineGiftKey = "online gift";
    /// Seconds of real time since the run's start at which the wait began.
    static inline float rootTimePoint = 0.0f;

    /// Gifts collected today, which is also the index of the next gift.
    static int getGiftID();
    static void addGiftID();
    /// Seconds of real time waited so far.
    static float getOnlineGiftTime();
    static void resetOnlineGiftTime();

private:
    static void resetStatics() { rootTimePoint = 0.0f; }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);
};
