/*
 * Loads the named clip and plays it through the source that SoundController shares.
 */
#include "foundation/sound/sound_play.h"

#include "foundation/sound/sound_controller.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

void SoundPlay::PlaySound(std::string name) {
    engine::Ref<engine::AudioClip> clip = engine::Resources::load<engine::AudioClip>(name);
    if (!clip) {
        engine::Log::warning("SoundPlay: no sound named '" + name + "'");
        return;
    }
    // Asked for only once the clip is found, so an unknown name does not create the shared player.
    SoundController* sound = SoundController::i();
    if (sound && sound->AudioSource) sound->AudioSource->playOneShot(clip);
}

void SoundPlay::reflect(engine::TypeBuilder<SoundPlay>& t) { t.method("PlaySound", &SoundPlay::PlaySound); }
