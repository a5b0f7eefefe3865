#pragma once
// Plays audio clips on its object: one main clip (play, stop, pause, loop) and any number of
// overlapping one-shots. Playback runs on the listener's clock (unscaled time: a time scale of 0
// does not hold sounds; AudioListener::setPause does), so a clip ends after its length in seconds
// divided by the pitch, whichever backend is current.
//
// A source plays only while enabled on an active object: disabling it, deactivating or
// destroying its object stops everything it plays; play requests on a disabled source are
// refused with a warning. With playOnAwake set it starts its clip each time it is enabled.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    // Fields (authored; changes take effect on what plays at once).
    Ref<AudioClip> clip() const { return clip_; }
    /// Setting another clip stops the main clip (one-shots go on).
    void setClip(Ref<AudioClip> clip);
    /// 0..1 (clamped when used).
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// Playback speed factor (1 = as recorded); only the clock follows it under the mixer,
    /// which plays every clip at its own speed. Negative values count as their size.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    /// Muted sources keep playing (and their clocks running), unheard.
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Operations.
    /// Starts the clip from its beginning (restarting it when it plays or is paused). Without
    /// a clip nothing happens.
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// Holds the clip and the one-shots where they are; unPause goes on from there.
    void pause();
    void unPause();
    /// Plays `clip` once over whatever plays, at volume × volumeScale; unaffected by loop and
    /// by later play calls, stopped by stop.
    void playOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);
    /// True while the clip or a one-shot is playing and not paused.
    bool isPlaying() const;
    /// Seconds into the main clip (wrapped for a loop); 0 when it is not playing.
    float time() const;

    static void reflect(TypeBuilder<AudioSource>& t);

    /// Checks every playing source for clips that ended and lets their voices go; the audio
    /// area's frame hook calls it once a frame.
    static void updateAll();
    /// Forgets every playing source without touching it (World::reset, after the scene's
    /// objects went).
    static void forgetAll();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Voice {
        Ref<AudioClip> clip;
        int backendId = 0;
        float volumeScale = 1.0f;
        /// Seconds into the clip, as of clockMark (listener clock).
        double position = 0.0;
        double clockMark = 0.0;
        bool paused = false;
    };

    /// Brings positions up to the listener's clock and lets ended voices go.
    void refresh() const;
    void advance(Voice& voice) const;
    bool ended(const Voice& voice, bool looping) const;
    int startVoice(const Ref<AudioClip>& clip, float volumeScale, bool oneShot, bool looping);
    void releaseVoice(Voice& voice) const;
    float heardVolume(float volumeScale) const;
    void applyVolumes();
    void trackAsPlaying();
    bool canPlay(const char* what) const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    // Playback state: refreshed from const queries, hence mutable.
    mutable bool hasMain_ = false;
    mutable Voice main_;
    mutable std::vector<Voice> oneShots_;
};

} // namespace engine
