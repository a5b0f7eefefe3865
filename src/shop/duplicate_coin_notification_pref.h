#pragma once
// The coin pack of the double-coin offer, as the outside offer service names it. The start
// screen asks each time its objects are created; the first ask of a run registers for the
// service's answer, which is stored under "X2Coin". -1 (the default) names no pack.
#include "platform/core/static_resets.h"

#include <string>

class DuplicateCoinNotificationPref {
public:
    DuplicateCoinNotificationPref() = delete;

    static inline bool requested = false;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { requested = false; });
    static inline const std::string DuplicateCoinKey = "X2Coin";

    /// The stored pack index (-1 = none); registers with the service on the run's first call.
    static int getDuplicatePackage();
};
