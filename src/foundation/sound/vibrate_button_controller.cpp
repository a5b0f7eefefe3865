/*
 * Links the stored vibration switch to the device and to two child objects. SetVibrate writes the
 * switch and UpdateUI reads it back, so the children show what the store holds.
 */
#include "foundation/sound/vibrate_button_controller.h"

#include "foundation/sound/vibrate_pref.h"
#include "platform/audio/handheld.h"
#include "platform/core/game_object.h"

void VibrateButtonController::Vibrate() {
    if (VibratePref::IsVibrate()) engine::Handheld::vibrate();
}

void VibrateButtonController::SetVibrate(bool vibrate) {
    VibratePref::SetVibrate(vibrate);
    UpdateUI();
}

void VibrateButtonController::UpdateUI() {
    bool on = VibratePref::IsVibrate();
    if (engine::GameObject* go = gameObject()->findChild("ON")) go->setActive(on);
    if (engine::GameObject* go = gameObject()->findChild("OFF")) go->setActive(!on);
}

// Refreshing on each enable shows a change made while the object was inactive.
void VibrateButtonController::onEnable() { UpdateUI(); }

void VibrateButtonController::reflect(engine::TypeBuilder<VibrateButtonController>& t) {
    t.method("SetVibrate", &VibrateButtonController::SetVibrate);
    t.method("UpdateUI", &VibrateButtonController::UpdateUI);
}
