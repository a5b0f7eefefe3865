/*
 * Plays voices on SDL_mixer channels with two tables that point at each other: voices_ gives a
 * voice's channel, channelVoice_ the id that owns a channel. A finished channel can pass to a new
 * voice before update has dropped the old one, so calls that act on one voice first check that it
 * still owns its channel. Decoded chunks are cached by clip instance id, filled by prepare or play
 * and freed by update or the destructor. Id 0 means no voice.
 */
#include "platform/audio/mixer_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
constexpr int kOutputFrequency = 44100; // samples per second
constexpr int kChunkFrames = 1024;      // output buffer: about 23 ms at 44100 Hz
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;
} // namespace

// A failed step undoes the ones before it, so a null result leaves the audio subsystem released. A
// missing OGG decoder is only logged, since the mixer still loads other formats.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No audio device (") + SDL_GetError() + "); sound stays off");
        return nullptr;
    }
    if (Mix_OpenAudio(kOutputFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        Log::warning(std::string("Cannot open the audio device (") + Mix_GetError() + "); sound stays off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::warning(std::string("The mixer cannot decode OGG files (") + Mix_GetError() + "); they stay silent");
    auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked for, and prepare computes
    // frame counts from the actual figures.
    Mix_QuerySpec(&backend->outputFrequency_, &format, &backend->outputChannels_);
    // A 16-bit format gives 2 bytes; the floor of 1 keeps the divisor in prepare above zero.
    backend->outputBytesPerSample_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    backend->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    Log::info("Audio: mixer open at " + std::to_string(backend->outputFrequency_) + " Hz, " +
              std::to_string(backend->outputChannels_) + " channels");
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels are halted before their chunks are freed, and the chunks are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    for (auto& [id, d] : decoded_)
        if (d.chunk) Mix_FreeChunk(d.chunk);
    decoded_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(AudioClip& clip) {
    auto it = decoded_.find(clip.instanceId());
    if (it != decoded_.end()) return it->second.chunk;
    const auto& bytes = clip.fileBytes();
    Mix_Chunk* chunk = nullptr;
    if (!bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes the mixer close rw, also when decoding fails. The chunk holds converted
        // samples and no longer needs the clip's bytes.
        if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    }
    if (!chunk) Log::error("Audio clip \"" + clip.name() + "\": the mixer cannot decode it (" + Mix_GetError() + ")");
    // A failed decode is remembered too, so a bad clip is reported once, not on every play.
    decoded_[clip.instanceId()] = Decoded{Ref<AudioClip>(&clip), chunk};
    return chunk;
}

void MixerAudioBackend::prepare(AudioClip& clip) {
    if (clip.encoding() != AudioClip::Encoding::Ogg) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk || outputFrequency_ <= 0 || outputChannels_ <= 0) return;
    // alen counts bytes over all output channels: with 2 channels of 2 bytes, 176400 bytes / 4 =
    // 44100 frames, one second at 44100 Hz.
    int frames = static_cast<int>(chunk->alen / static_cast<Uint32>(outputChannels_ * outputBytesPerSample_));
    clip.setDecodedFormat(outputFrequency_, outputChannels_, frames);
}

// Takes the lowest channel that is unowned or has finished, else doubles the pool: 16, 32, up to
// 256. A paused channel still counts as playing, so it is not taken. Returns -1 at the limit or
// when the mixer adds none.
int MixerAudioBackend::freeChannel() {
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == 0 || Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
    if (channelVoice_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
    int before = static_cast<int>(channelVoice_.size());
    int now = Mix_AllocateChannels(before * 2);
    channelVoice_.resize(static_cast<size_t>(std::max(now, before)), 0);
    return now > before ? before : -1;
}

void MixerAudioBackend::applyVolume(const Voice& voice) const {
    // Volume 0.5 under a master of 0.5 gives 0.25, which becomes 32 of the mixer's 128 steps.
    float v = std::clamp(voice.volume * masterVolume_, 0.0f, 1.0f);
    Mix_Volume(voice.channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int MixerAudioBackend::play(const PlayRequest& request) {
    AudioClip* clip = request.clip.get();
    if (!clip) return 0;
    Mix_Chunk* chunk = chunkFor(*clip);
    if (!chunk) return 0;
    int channel = freeChannel();
    if (channel < 0) {
        Log::warning("Audio: every mixer channel is busy; \"" + clip->name() + "\" is not heard");
        return 0;
    }
    Voice voice{channel, request.volume, false};
    // Set before playback starts, because a channel keeps the volume of the voice that used it
    // last.
    applyVolume(voice);
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::warning("Audio: cannot play \"" + clip->name() + "\" (" + Mix_GetError() + ")");
        return 0;
    }
    if (allPaused_) Mix_Pause(channel);
    int id = nextVoiceId();
    channelVoice_[static_cast<size_t>(channel)] = id;
    voices_[id] = voice;
    return id;
}

void MixerAudioBackend::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    auto channel = static_cast<size_t>(it->second.channel);
    // A voice whose channel has passed to another id is only forgotten; halting would cut off the
    // newer sound.
    if (channelVoice_[channel] == voice) {
        Mix_HaltChannel(it->second.channel);
        channelVoice_[channel] = 0;
    }
    voices_.erase(it);
}

void MixerAudioBackend::setPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || channelVoice_[static_cast<size_t>(it->second.channel)] != voice) return;
    // Recorded even during a global pause, so setAllPaused(false) knows which voices to hold back.
    it->second.paused = paused;
    if (paused) Mix_Pause(it->second.channel);
    else if (!allPaused_) Mix_Resume(it->second.channel);
}

void MixerAudioBackend::setVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || channelVoice_[static_cast<size_t>(it->second.channel)] != voice) return;
    it->second.volume = volume;
    applyVolume(it->second);
}

void MixerAudioBackend::setMasterVolume(float volume) {
    masterVolume_ = volume;
    for (auto& [id, v] : voices_)
        if (channelVoice_[static_cast<size_t>(v.channel)] == id) applyVolume(v);
}

void MixerAudioBackend::setAllPaused(bool paused) {
    allPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    // Voices that their source paused stay paused.
    for (auto& [id, v] : voices_)
        if (v.paused && channelVoice_[static_cast<size_t>(v.channel)] == id) Mix_Pause(v.channel);
}

void MixerAudioBackend::stopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
    voices_.clear();
}

void MixerAudioBackend::update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        int channel = it->second.channel;
        bool mine = channelVoice_[static_cast<size_t>(channel)] == it->first;
        if (!mine || Mix_Playing(channel) == 0) {
            // If the voice no longer owns the channel, the slot belongs to a newer voice and must
            // keep its id.
            if (mine) channelVoice_[static_cast<size_t>(channel)] = 0;
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Entries go once their clip reference tests as null. A voice halted by such a free is dropped
    // by the loop above on the next update.
    for (auto it = decoded_.begin(); it != decoded_.end();) {
        if (it->second.clip) {
            ++it;
            continue;
        }
        // Freeing a chunk halts the channels that play it.
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        it = decoded_.erase(it);
    }
}

} // namespace engine
