#pragma once
// What plays the sounds that AudioSources start. Sources keep their own playback state (clock,
// position, paused, finished) and tell the backend only what to start, stop, pause and at what
// volume, so every backend answers isPlaying, time and the like alike.
//
// One backend is current for the run: the null backend unless audio::install(true) found a
// device for the mixer.
#include "platform/core/ref.h"

#include <memory>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    struct PlayRequest {
        Ref<AudioClip> clip;
        /// The source's volume times the one-shot scale, 0 when muted; the master volume is
        /// applied by the backend (0..1).
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
    };

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    /// Starts a voice; its id (> 0), or 0 when it could not be started (nothing to undo then).
    virtual int play(const PlayRequest& request) = 0;
    /// Unknown or finished voice ids are ignored by every operation below.
    virtual void stop(int voice) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    /// Before the master volume (0..1).
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    /// Everything halts (the listener's pause) or goes on where each voice was.
    virtual void setAllPaused(bool paused) = 0;
    virtual void stopAll() = 0;
    /// Once a frame, after the sources checked which of their voices ended.
    virtual void update() {}
    /// A clip was just loaded: a backend that decodes files itself may fill in what the
    /// engine could not (an OGG clip's length).
    virtual void prepare(AudioClip&) {}

    static AudioBackend& current();
    /// Makes `backend` current (null: a fresh null backend), after stopping what the old one
    /// played; the new one gets the listener's master volume and pause.
    static void use(std::unique_ptr<AudioBackend> backend);

protected:
    /// Voice ids are unique for the run across backends, so a source holding the id of a voice
    /// of a replaced backend never touches a voice of the new one.
    static int nextVoiceId();
};

} // namespace engine
