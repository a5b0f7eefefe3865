#pragma once
// The ears of the scene (one on the main camera). Its statics are the application's master
// volume and pause, which hold for every source whether or not a listener exists.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace engine {

class AudioListener : public Component {
public:
    /// Master volume, 0..1 (default 1): every source is heard at its own volume times this.
    static float volume() { return masterVolume_; }
    /// Clamped to 0..1; a value that is not a number is taken as 0 (logged).
    static void setVolume(float volume);

    /// While paused no source is heard and no source's clock runs (default false).
    static bool pause() { return paused_; }
    static void setPause(bool paused);

    /// The clock sources play on, in seconds: unscaled time (sound ignores the time scale), held
    /// still while the listener is paused.
    static double clockSeconds();

    /// Back to volume 1, not paused, clock at the unscaled time (World::reset).
    static void resetState();

    static void reflect(TypeBuilder<AudioListener>&) {}

private:
    static inline float masterVolume_ = 1.0f;
    static inline bool paused_ = false;
    /// Unscaled seconds spent paused before the current pause, and when the current one began.
    static inline double pausedTotalSeconds_ = 0.0;
    static inline double pauseStartedAt_ = 0.0;
};

} // namespace engine
