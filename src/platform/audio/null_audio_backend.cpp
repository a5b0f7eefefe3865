/*
 * Tracks voices by id and appends each start to one list shared by every instance, so the record
 * outlives the backend that wrote it. A voice stays listed until stop or stopAll removes it, since
 * nothing here watches the clip's length.
 */
#include "platform/audio/null_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/time.h"

namespace engine {
namespace {
std::vector<NullAudioBackend::Played>& record() {
    static std::vector<NullAudioBackend::Played> list;
    return list;
}
} // namespace

const std::vector<NullAudioBackend::Played>& NullAudioBackend::played() { return record(); }
void NullAudioBackend::clearPlayed() { record().clear(); }

int NullAudioBackend::activeVoices() {
    auto* backend = dynamic_cast<NullAudioBackend*>(&AudioBackend::current());
    return backend ? static_cast<int>(backend->voices_.size()) : 0;
}

int NullAudioBackend::play(const PlayRequest& request) {
    if (!request.clip) return 0;
    int id = nextVoiceId();
    voices_[id] = Voice{request.volume, false};
    // The product is fixed at the start: 0.5 under a master of 0.8 is recorded as 0.4, and later
    // volume changes leave it alone.
    record().push_back(Played{request.clip->name(), request.volume * masterVolume_, request.oneShot, request.loop,
                              Time::unscaledTime()});
    return id;
}

void NullAudioBackend::stop(int voice) { voices_.erase(voice); }

void NullAudioBackend::setPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::setVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

} // namespace engine
