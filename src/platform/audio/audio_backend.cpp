/*
 * Holds the one current backend, created as a null backend on first use, and replaces it on
 * request.
 */
#include "platform/audio/audio_backend.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/null_audio_backend.h"

namespace engine {
namespace {
std::unique_ptr<AudioBackend>& slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
} // namespace

AudioBackend& AudioBackend::current() {
    auto& backend = slot();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return *backend;
}

// References from an earlier current() dangle after this call.
void AudioBackend::use(std::unique_ptr<AudioBackend> backend) {
    auto& s = slot();
    if (s) s->stopAll();
    s = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    s->setMasterVolume(AudioListener::volume());
    s->setAllPaused(AudioListener::pause());
}

// Counting starts at 1, which leaves 0 free to mean "no voice".
int AudioBackend::nextVoiceId() {
    static int next = 0;
    return ++next;
}

} // namespace engine
