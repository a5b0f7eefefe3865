#pragma once
// The static facade through which the game reaches rewarded videos, interstitials, banner
// requests, store pages, sharing and the hooks of the outside services; it also holds the
// main-thread action queue.
#include "foundation/main_thread_queue.h"

class GlobalFunction {
public:
    /// Work that arrives on other threads, run on the main thread by the persistent dispatcher.
    static inline MainThreadQueue ExecuteOnMainThread;
};
