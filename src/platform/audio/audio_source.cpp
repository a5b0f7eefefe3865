/*
 * Keeps each source's playback state as one main voice plus a list of one-shots, and passes the
 * backend only starts, stops, pauses and volumes. Positions grow with the listener's clock times
 * the pitch. refresh() brings them up to date and drops voices that ended; isPlaying() and time()
 * call it first, so their answers hold between frames too. updateAll() does the same once a frame
 * for the sources in a shared list, which play() and playOneShot() join. advance() must run before
 * pitch or pause changes, since it counts the elapsed time at the values then set.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
/// Sources with a voice that may still be sounding; checked once a frame.
std::vector<Ref<AudioSource>>& playingSources() {
    static std::vector<Ref<AudioSource>> list;
    return list;
}
} // namespace

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_);
    t.field("volume", &AudioSource::volume_);
    t.field("pitch", &AudioSource::pitch_);
    t.field("loop", &AudioSource::loop_);
    t.field("playOnAwake", &AudioSource::playOnAwake_);
    t.field("mute", &AudioSource::mute_);
    t.method("play", &AudioSource::play);
    t.method("stop", &AudioSource::stop);
    t.method("pause", &AudioSource::pause);
    t.method("unPause", &AudioSource::unPause);
}

// ---------------------------------------------------------------------------------------------
// Fields

void AudioSource::setClip(Ref<AudioClip> clip) {
    // A different clip ends the main voice; setting the same one again leaves it running.
    // One-shots hold their own clip and play on.
    if (clip.objectOrNull() != clip_.objectOrNull() && hasMain_) {
        releaseVoice(main_);
        hasMain_ = false;
    }
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    applyVolumes();
}

void AudioSource::setPitch(float pitch) {
    // Positions so far were made at the old pitch.
    if (hasMain_) advance(main_);
    for (Voice& v : oneShots_) advance(v);
    pitch_ = pitch;
}

void AudioSource::setLoop(bool loop) {
    // Ending a loop lets the pass under way finish: the position wraps back into the clip.
    refresh();
    // In a 3 s clip, position 7.5 wraps to 1.5. Left at 7.5 it would count as past the end, and
    // the next refresh() would cut the sound off.
    if (hasMain_ && !loop) {
        float length = main_.clip ? main_.clip->length() : 0.0f;
        if (length > 0.0f) main_.position = std::fmod(main_.position, static_cast<double>(length));
    }
    loop_ = loop;
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolumes();
}

// ---------------------------------------------------------------------------------------------
// Operations

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning(std::string("AudioSource on \"") + (gameObject() ? gameObject()->name() : std::string("?")) +
                 "\": cannot " + what + " while disabled or inactive");
    return false;
}

void AudioSource::play() {
    if (!clip_) return;
    if (!canPlay("play")) return;
    // Playing again starts over. The old voice has to be stopped before its id is overwritten, or
    // nothing here could stop it later.
    if (hasMain_) releaseVoice(main_);
    main_ = Voice{};
    main_.clip = clip_;
    main_.clockMark = AudioListener::clockSeconds();
    // The id is 0 when the backend could not start the voice. The source's clock runs all the
    // same, so isPlaying() and time() answer as usual.
    main_.backendId = startVoice(clip_, 1.0f, false, loop_);
    hasMain_ = true;
    trackAsPlaying();
}

void AudioSource::stop() {
    if (hasMain_) releaseVoice(main_);
    hasMain_ = false;
    for (Voice& v : oneShots_) releaseVoice(v);
    oneShots_.clear();
}

void AudioSource::pause() {
    auto hold = [this](Voice& v) {
        if (v.paused) return;
        // Must come before the flag is set: advance() adds no time to a paused voice, so the
        // stretch since the last mark would be lost.
        advance(v);
        v.paused = true;
        AudioBackend::current().setPaused(v.backendId, true);
    };
    // Drops voices that already ended, so they are not held as paused.
    refresh();
    if (hasMain_) hold(main_);
    for (Voice& v : oneShots_) hold(v);
}

void AudioSource::unPause() {
    auto resume = [](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        // Moves the mark to now so that the time spent paused is not added to the position.
        v.clockMark = AudioListener::clockSeconds();
        AudioBackend::current().setPaused(v.backendId, false);
    };
    if (hasMain_) resume(main_);
    for (Voice& v : oneShots_) resume(v);
}

void AudioSource::playOneShot(Ref<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::warning(std::string("AudioSource on \"") + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "\": playOneShot without a clip");
        return;
    }
    if (!canPlay("play a one-shot")) return;
    // A negative or non-finite scale makes the one-shot silent, but it still runs for its clip's
    // length.
    if (!std::isfinite(volumeScale) || volumeScale < 0.0f) volumeScale = 0.0f;
    Voice v;
    v.clip = clip;
    v.volumeScale = volumeScale;
    v.clockMark = AudioListener::clockSeconds();
    v.backendId = startVoice(clip, volumeScale, true, false);
    oneShots_.push_back(std::move(v));
    trackAsPlaying();
}

// Only the source's own pause counts here: while the listener is paused, a running voice still
// reports as playing.
bool AudioSource::isPlaying() const {
    refresh();
    if (hasMain_ && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
    refresh();
    if (!hasMain_) return 0.0f;
    double length = main_.clip ? main_.clip->length() : 0.0;
    double t = main_.position;
    // The stored position of a looping voice keeps growing, so it is wrapped on reading: 5 s into
    // a 2 s clip gives 1.
    if (loop_ && length > 0.0) t = std::fmod(t, length);
    return static_cast<float>(t);
}

// ---------------------------------------------------------------------------------------------
// Playback state

void AudioSource::advance(Voice& voice) const {
    double now = AudioListener::clockSeconds();
    // Half a second at pitch -2 adds 1.0: a negative pitch also moves forward, and pitch 0 stands
    // still. The mark moves on even for a paused voice.
    if (!voice.paused) voice.position += (now - voice.clockMark) * std::fabs(static_cast<double>(pitch_));
    voice.clockMark = now;
}

bool AudioSource::ended(const Voice& voice, bool looping) const {
    if (!voice.clip) return true; // the clip asset went away
    if (looping) return false;
    // With a length of 0, as for an OGG clip not decoded, this holds at once and the voice ends at
    // its first check.
    return voice.position >= static_cast<double>(voice.clip->length());
}

// Const so that queries can call it, yet it moves positions, stops ended voices in the backend and
// may clear hasMain_.
void AudioSource::refresh() const {
    if (hasMain_) {
        advance(main_);
        if (ended(main_, loop_)) {
            releaseVoice(main_);
            hasMain_ = false;
        }
    }
    for (Voice& v : oneShots_) advance(v);
    auto gone = std::remove_if(oneShots_.begin(), oneShots_.end(), [this](Voice& v) {
        if (!ended(v, false)) return false;
        releaseVoice(v);
        return true;
    });
    oneShots_.erase(gone, oneShots_.end());
}

int AudioSource::startVoice(const Ref<AudioClip>& clip, float volumeScale, bool oneShot, bool looping) {
    AudioBackend::PlayRequest request;
    request.clip = clip;
    request.volume = heardVolume(volumeScale);
    request.pitch = pitch_;
    request.loop = looping;
    request.oneShot = oneShot;
    return AudioBackend::current().play(request);
}

// Clearing the id makes a second release harmless, as when stop() runs from both onDisable() and
// onDestroy().
void AudioSource::releaseVoice(Voice& voice) const {
    if (voice.backendId) AudioBackend::current().stop(voice.backendId);
    voice.backendId = 0;
}

// Volume 0.8 with scale 0.5 gives 0.4. The master volume is left out because the backend applies
// it.
float AudioSource::heardVolume(float volumeScale) const {
    if (mute_) return 0.0f;
    float v = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 0.0f;
    return v * volumeScale;
}

void AudioSource::applyVolumes() {
    if (hasMain_) AudioBackend::current().setVolume(main_.backendId, heardVolume(main_.volumeScale));
    for (Voice& v : oneShots_) AudioBackend::current().setVolume(v.backendId, heardVolume(v.volumeScale));
}

void AudioSource::trackAsPlaying() {
    auto& list = playingSources();
    Ref<AudioSource> self(this);
    // One entry for each source, however many voices it starts.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void AudioSource::updateAll() {
    auto& list = playingSources();
    // A snapshot: nothing below calls game code, but stay safe against it all the same.
    std::vector<Ref<AudioSource>> snapshot = list;
    list.clear();
    for (auto& ref : snapshot) {
        AudioSource* source = ref.get();
        if (!source) continue; // destroyed: its voices were stopped on the way out
        source->refresh();
        // Only sources that still have a voice go back on the list; paused voices count, so their
        // sources stay.
        if (source->hasMain_ || !source->oneShots_.empty()) list.push_back(ref);
    }
}

void AudioSource::forgetAll() { playingSources().clear(); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void AudioSource::onEnable() {
    // Runs on every enable, so a source that was disabled and enabled again starts its clip from
    // the beginning.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

} // namespace engine
