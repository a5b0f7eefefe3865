/*
 * Builds the shared effect source on demand and hands back the same instance while it lives.
 */
#include "foundation/sound/sound_controller.h"

#include "platform/core/game_object.h"

SoundController* SoundController::i() {
    if (!_i) InitSound();
    return _i.get();
}

void SoundController::InitSound() {
    if (_i) return;
    engine::GameObject* go = engine::GameObject::create("Sound Controller");
    auto* controller = go->addComponent<SoundController>();
    _i = engine::Ref<SoundController>(controller);
    engine::keepAcrossScenes(go);
    auto* source = go->addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    // The instance is stored a few lines earlier, before it has a source, so callers test
    // AudioSource as well.
    controller->AudioSource = engine::Ref<engine::AudioSource>(source);
}

void SoundController::reflect(engine::TypeBuilder<SoundController>& t) {
    t.field("AudioSource", &SoundController::AudioSource);
}
