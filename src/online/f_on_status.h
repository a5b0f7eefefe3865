#pragma once
// The online mode's server status, stored under "ServerStatus" (1 = open, also before any
// answer): the start screen's online button opens the play-mode scene while it is 1 and the
// maintenance notice otherwise. The start screen runs the three set-ups each time it is made;
// each acts once a run. Only the service's answer writes the status.
#include "platform/core/static_resets.h"

#include <string>

class FOnStatus {
public:
    FOnStatus() = delete;

    /// The service answered that it is open.
    static constexpr int kServerUp = 1;

    static inline bool IPPortInitialized = false;
    /// Set by the service's connection callback; nothing reads it.
    static inline bool IPPortConnected = false;
    static inline bool initialized = false;
    static inline const std::string ServerStatusKey = "ServerStatus";
    static inline bool _ResetTopRank = false;

    /// Asks the service for its status; its answer is stored.
    static void Init();
    static void IPPortInitialize();
    /// Empties the top-players cache, once a run.
    static void ResetTopRank();
    static int GetServerStatus();
    static void SetServerStatus(int Status);

    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};
