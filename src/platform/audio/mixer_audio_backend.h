#pragma once
// The backend of the windowed game: SDL_mixer on the default output device (44100 Hz, stereo).
// Clips are decoded by the mixer from their file bytes on first use (and converted to the
// device format), one mixer channel per voice; channels are added when all are busy.
// The mixer has no pitch control: clips play at their own speed whatever the source's pitch.
#include "platform/audio/audio_backend.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; null, with a logged message, when there is none or it fails.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    const char* name() const override { return "mixer"; }
    int play(const PlayRequest& request) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;
    void setAllPaused(bool paused) override;
    void stopAll() override;
    /// Lets go of voices whose channel finished and of decoded clips whose asset is gone.
    void update() override;
    /// Decodes OGG clips at load, so their length is known.
    void prepare(AudioClip& clip) override;

private:
    MixerAudioBackend() = default;
    struct Voice {
        int channel;
        float volume;
        bool paused;
    };
    struct Decoded {
        Ref<AudioClip> clip;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* chunkFor(AudioClip& clip);
    int freeChannel();
    void applyVolume(const Voice& voice) const;

    std::unordered_map<int, Voice> voices_;
    /// The voice id on each mixer channel (0: none of ours).
    std::vector<int> channelVoice_;
    /// Decoded clips by the clip's instance id.
    std::unordered_map<int, Decoded> decoded_;
    float masterVolume_ = 1.0f;
    bool allPaused_ = false;
    int outputFrequency_ = 0;
    int outputChannels_ = 0;
    int outputBytesPerSample_ = 2;
};

} // namespace engine
