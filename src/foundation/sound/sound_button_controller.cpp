/*
 * Keeps a stored integer, the listener's volume and a button sprite in agreement. The static
 * functions read or write the switch and pass the result to the listener, so they work without an
 * instance. The component adds a click handler that inverts the stored switch and then redraws
 * from it.
 */
#include "foundation/sound/sound_button_controller.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"

bool SoundButtonController::isSoundEnable() {
    bool on = engine::PreferenceStore::getInt(soundKey, 1) == 1;
    _enableAudio(on);
    return on;
}

void SoundButtonController::enableSound(bool enable) {
    engine::PreferenceStore::setInt(soundKey, enable ? 1 : 0);
    engine::PreferenceStore::save();
    _enableAudio(enable);
}

void SoundButtonController::_enableAudio(bool enable) { engine::AudioListener::setVolume(enable ? 1.0f : 0.0f); }

void SoundButtonController::awake() {
    // Taken before updateUI runs, which needs it to show the first sprite. Without an image the
    // button still switches the sound.
    buttonImage = engine::Ref<engine::Image>(getComponent<engine::Image>());
    if (auto* button = getComponent<engine::Button>()) button->onClick.add(this, [this] { clicked(); });
    else engine::Log::warning("SoundButtonController on '" + gameObject()->name() + "' has no Button");
    updateUI();
}

void SoundButtonController::updateUI() {
    // Asking the store rather than a cached flag picks up a change made elsewhere, but the display
    // follows only when this runs.
    bool on = isSoundEnable();
    if (buttonImage) buttonImage->sprite = on ? soundOn : soundOff;
}

void SoundButtonController::clicked() {
    enableSound(!isSoundEnable());
    updateUI();
}

void SoundButtonController::reflect(engine::TypeBuilder<SoundButtonController>& t) {
    t.field("soundOn", &SoundButtonController::soundOn);
    t.field("soundOff", &SoundButtonController::soundOff);
    t.field("buttonImage", &SoundButtonController::buttonImage);
    t.method("updateUI", &SoundButtonController::updateUI);
    t.method("clicked", &SoundButtonController::clicked);
}
