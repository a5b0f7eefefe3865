#pragma once
// The backend of tests and headless runs: plays nothing, touches no audio driver, and records
// every voice it was asked to start so a test can check what a player would have heard.
#include "platform/audio/audio_backend.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    /// One started voice, as it was asked for.
    struct Played {
        std::string clipName;
        /// What would be heard: the source's volume times the one-shot scale times the master
        /// volume, 0 when muted (0..1).
        float volume = 1.0f;
        bool oneShot = false;
        bool loop = false;
        /// Unscaled seconds since the run started, when the voice began.
        double time = 0.0;
    };

    /// Every voice started under a null backend since the last clear (World::reset clears).
    static const std::vector<Played>& played();
    static void clearPlayed();
    /// Voices of the current backend that were started and neither stopped nor ended yet
    /// (0 when the current backend is not a null one).
    static int activeVoices();

    const char* name() const override { return "null"; }
    int play(const PlayRequest& request) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    void setAllPaused(bool paused) override { allPaused_ = paused; }
    void stopAll() override { voices_.clear(); }

private:
    struct Voice {
        float volume;
        bool paused;
    };
    std::unordered_map<int, Voice> voices_;
    float masterVolume_ = 1.0f;
    bool allPaused_ = false;
};

} // namespace engine
