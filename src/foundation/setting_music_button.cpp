/*
 * Presents the sound switch as two child buttons, one visible at a time, and passes each change to
 * SoundButtonController. start finds the buttons, hooks their clicks and applies the current
 * state; after that both clicks go through enableSound.
 */
#include "foundation/setting_music_button.h"

#include "foundation/sound_button_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {
// Gives null after a warning when the child or its Button is missing, so callers must test the
// result.
engine::Button* childButton(engine::GameObject* owner, const char* child) {
    engine::GameObject* go = owner->findChild(child);
    engine::Button* button = go ? go->getComponent<engine::Button>() : nullptr;
    if (!button) engine::Log::warning("'" + owner->name() + "' has no child \"" + child + "\" with a Button");
    return button;
}
} // namespace

void SettingMusicButton::start() {
    musicOnButton = engine::Ref<engine::Button>(childButton(gameObject(), "ON"));
    musicOffButton = engine::Ref<engine::Button>(childButton(gameObject(), "OFF"));
    // The buttons show the state, not the action: "ON" is visible while sound is on, so tapping it
    // turns sound off.
    if (musicOnButton) musicOnButton->onClick.add(this, [this] { enableSound(false); });
    if (musicOffButton) musicOffButton->onClick.add(this, [this] { enableSound(true); });
    enableSound(SoundButtonController::isSoundEnable());
}

void SettingMusicButton::enableSound(bool enable) {
    if (musicOnButton) musicOnButton->gameObject()->setActive(enable);
    if (musicOffButton) musicOffButton->gameObject()->setActive(!enable);
    SoundButtonController::enableSound(enable);
}

void SettingMusicButton::reflect(engine::TypeBuilder<SettingMusicButton>& t) {
    t.field("musicOnButton", &SettingMusicButton::musicOnButton);
    t.field("musicOffButton", &SettingMusicButton::musicOffButton);
    t.method("enableSound", &SettingMusicButton::enableSound);
}
