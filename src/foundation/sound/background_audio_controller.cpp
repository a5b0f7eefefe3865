/*
 * Keeps one music source at the volume that two switches ask for. i() builds the player on demand
 * through Init. EnableSound and VolumeDown each record one switch and hand over to UpdateSound,
 * which turns the pair into a target volume and starts a tween towards it. The tween's handle is
 * kept so that the next change can cancel that fade before starting its own.
 */
#include "foundation/sound/background_audio_controller.h"

#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"

BackgroundAudioController* BackgroundAudioController::i() {
    if (!_i) Init();
    return _i.get();
}

void BackgroundAudioController::Init() {
    if (_i) return;
    engine::GameObject* go = nullptr;
    BackgroundAudioController* controller = nullptr;
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(templateName);
    // The component is looked for on the template itself, so a template without it is logged and
    // not cloned.
    if (source && source->getComponent<BackgroundAudioController>()) {
        go = engine::instantiate(source.get(), nullptr, false);
        controller = go ? go->getComponent<BackgroundAudioController>() : nullptr;
    } else {
        engine::Log::error(std::string("No usable \"") + templateName + "\" template; the music stays silent");
    }
    if (!controller) {
        // A clone that yielded no controller is removed before the bare player takes its place.
        if (go) engine::destroy(go);
        go = engine::GameObject::create(templateName);
        auto* audio = go->addComponent<engine::AudioSource>();
        audio->setLoop(true);
        controller = go->addComponent<BackgroundAudioController>();
        controller->AudioSource = engine::Ref<engine::AudioSource>(audio);
    }
    _i = engine::Ref<BackgroundAudioController>(controller);
    engine::keepAcrossScenes(go);
}

void BackgroundAudioController::EnableSound(bool enable) {
    Enable = enable;
    UpdateSound();
}

void BackgroundAudioController::VolumeDown(bool volumeDown) {
    isVolumeDown = volumeDown;
    UpdateSound();
}

void BackgroundAudioController::UpdateSound() {
    if (TweenAction) {
        // Destruction waits for the frame's destroy point: keep the old fade from writing again.
        TweenAction->action = nullptr;
        engine::destroy(TweenAction);
    }
    TweenAction.reset();
    if (!AudioSource) {
        engine::Log::warning("BackgroundAudioController on '" + gameObject()->name() + "' has no AudioSource");
        return;
    }
    // Off wins over ducking: with Enable false and isVolumeDown true the target is 0, not 0.3.
    float target = !Enable ? 0.0f : (isVolumeDown ? duckedVolume : 1.0f);
    // Read after the old fade is silenced. Ducking while a fade-in has reached 0.6 therefore runs
    // from 0.6 down to 0.3, without a jump.
    float from = AudioSource->volume();
    engine::Ref<engine::AudioSource> music = AudioSource;
    ::TweenAction* fade = ::TweenAction::addTweenAction(
        gameObject(),
        [music, from, target](float v) {
            // The source is checked on each step because it can be gone before the tween ends.
            if (music) music->setVolume(engine::math::lerp(from, target, v));
        },
        {0.0f, 1.0f}, fadeSeconds);
    if (fade) TweenAction = engine::Ref<::TweenAction>(fade->ignoreTimeScale(true));
}

void BackgroundAudioController::reflect(engine::TypeBuilder<BackgroundAudioController>& t) {
    t.field("AudioSource", &BackgroundAudioController::AudioSource);
    t.field("Enable", &BackgroundAudioController::Enable);
    t.field("isVolumeDown", &BackgroundAudioController::isVolumeDown);
    t.field("TweenAction", &BackgroundAudioController::TweenAction);
    t.method("EnableSound", &BackgroundAudioController::EnableSound);
    t.method("VolumeDown", &BackgroundAudioController::VolumeDown);
    t.method("UpdateSound", &BackgroundAudioController::UpdateSound);
}
