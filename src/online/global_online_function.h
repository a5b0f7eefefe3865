#pragma once
// The online game service's status gate and connection set-up. The service answers on the
// main thread (the platform's service hands over answers from elsewhere).
#include "platform/core/static_resets.h"

#include <functional>

class GlobalOnlineFunction {
public:
    GlobalOnlineFunction() = delete;

    static inline std::function<void(int)> returnValuestatusserver;
    static inline std::function<void()> onSuccessIPPort;

    /// Keeps `callback` and asks the service for its status (1 = open).
    static void requestServerStatus(std::function<void(int)> callback);
    /// Keeps `callback` and sets up the connection; the callback runs only on success.
    static void callIPPort(std::function<void()> callback);

    /// Drops both callbacks (tests).
    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};
