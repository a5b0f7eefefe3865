#include "platform/audio/audio_module.h"

#include "platform/assets/resources.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/handheld.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace engine::audio {

void registerTypes(TypeRegistry& registry) {
    registry.add<AudioClip>("AudioClip");
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

void install() { install(false); }

void install(bool useMixer) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        Resources::registerLoader<AudioClip>({".wav", ".ogg"}, &AudioClip::load);
        World& world = World::get();
        // After drawing: everything the frame asked to play has been asked, and clips that
        // ended during the frame let their voices (and mixer channels) go.
        world.addHook(FramePhase::Draw, [] {
            AudioSource::updateAll();
            AudioBackend::current().update();
        });
        // The scene's sources stopped in their onDisable; what is left belongs to nobody.
        world.addHook(FramePhase::Reset, [] {
            AudioSource::forgetAll();
            AudioBackend::current().stopAll();
            AudioBackend::current().update();
            AudioListener::resetState();
            NullAudioBackend::clearPlayed();
            Handheld::resetVibrateCount();
        });
    }
    if (useMixer && !dynamic_cast<MixerAudioBackend*>(&AudioBackend::current())) {
        if (auto mixer = MixerAudioBackend::open()) AudioBackend::use(std::move(mixer));
        else Log::info("Audio: using the null backend");
    }
}

} // namespace engine::audio
