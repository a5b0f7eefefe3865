#pragma once
// Timed main-thread work of the local service stand-ins: an ad that finishes loading, a video
// that ends, a sign-in that answers. Runs on real time (an ad plays on while the game is paused)
// once a frame after the routines; a delay of 0 runs in the next frame, never inside the call
// that asked. Main thread only.
#include <functional>
#include <vector>

namespace engine::services {

class ServiceScheduler {
public:
    /// Runs `action` once `realSeconds` have passed; `owner` lets a stand-in drop its own work.
    static void after(const void* owner, double realSeconds, std::function<void()> action);
    /// Drops every pending action of `owner` (a stand-in that is replaced or destroyed).
    static void cancel(const void* owner);
    static bool hasPending(const void* owner);
    /// Runs what is due (the services area's frame hook).
    static void runDue();
    static void clear();
};

} // namespace engine::services
