/*
 * Shows the master sound switch as two child buttons with opposite visibility. start finds them,
 * wires each to ask for the other state, and passes the stored state to enableSound. Clicks take
 * the same path, so the display and the stored value change together.
 */
#include "foundation/sound/setting_music_button.h"

#include "foundation/interface/child_button.h"
#include "foundation/sound/sound_button_controller.h"

void SettingMusicButton::start() {
    musicOnButton = engine::Ref<engine::Button>(ChildButton::find(gameObject(), "ON"));
    musicOffButton = engine::Ref<engine::Button>(ChildButton::find(gameObject(), "OFF"));
    if (musicOnButton) musicOnButton->onClick.add(this, [this] { enableSound(false); });
    if (musicOffButton) musicOffButton->onClick.add(this, [this] { enableSound(true); });
    // This also writes back what was read: a stored 2 reads as off and is replaced by 0.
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
