#pragma once
// The ad settings that the advertising wrapper and its callers read and that remote
// configuration overwrites. Nothing here is stored: every run starts from the defaults.
//
// Main thread only. Work on another thread (remote configuration's completions) hands its writes
// over through GlobalFunction::ExecuteOnMainThread.
#include "platform/core/static_resets.h"

#include <string>

class GlobalVariable {
public:
    GlobalVariable() = delete;

    /// Minimum seconds of game time between two interstitial attempts.
    static inline float timerad = 30.0f;
    static inline bool mediationadmob = false;
    /// Restarts of a game in this run; the game controllers count them.
    static inline int timereset = 0;
    /// 0: no interstitials; n > 0: one at every exit, and at a restart only on every n-th.
    static inline int timeshowads = 0;
    // Ad unit identifiers, filled from settings.json ("services.ads.*Unit*") by loadDefaults().
    static inline std::string banneradmob;
    static inline std::string interadmob;
    static inline std::string rewardedvideo;
    static inline std::string interadmob_ios;
    static inline std::string rewardedvideo_ios;
    static inline bool regionshowbanneradmob = true;

    /// Reads the unit identifiers from the settings on the first call of a run; later calls do
    /// nothing, so values that remote configuration wrote stay. Whoever writes an identifier
    /// calls this first.
    static void loadDefaults();
    /// Every value back to its default and the identifiers unread (tests).
    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);

private:
    static inline bool defaultsLoaded_ = false;
};
