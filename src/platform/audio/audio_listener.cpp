/*
 * Keeps the application's master volume and pause and passes each change to the current backend.
 * It also runs the clock that sources measure their positions on.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::setVolume(float volume) {
    if (std::isnan(volume)) {
        Log::warning("AudioListener volume is not a number; using 0");
        volume = 0.0f;
    }
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend::current().setMasterVolume(masterVolume_);
}

void AudioListener::setPause(bool paused) {
    // A repeated pause would move pauseStartedAt_ and make the held clock jump.
    if (paused == paused_) return;
    double now = Time::unscaledTime();
    if (paused) pauseStartedAt_ = now;
    else pausedTotalSeconds_ += now - pauseStartedAt_;
    paused_ = paused;
    AudioBackend::current().setAllPaused(paused);
}

double AudioListener::clockSeconds() {
    double now = Time::unscaledTime();
    // Paused at 10 and resumed at 15, the clock holds 10 meanwhile; at 18 it reads 18 - 5 = 13.
    return (paused_ ? pauseStartedAt_ : now) - pausedTotalSeconds_;
}

void AudioListener::resetState() {
    masterVolume_ = 1.0f;
    paused_ = false;
    pausedTotalSeconds_ = 0.0;
    pauseStartedAt_ = 0.0;
    AudioBackend::current().setMasterVolume(1.0f);
    AudioBackend::current().setAllPaused(false);
}

} // namespace engine
