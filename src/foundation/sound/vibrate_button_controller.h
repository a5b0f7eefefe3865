#pragma once
// The vibration setting: the child "ON" shows while vibration is on, the child "OFF" while it is
// off; the switch buttons call SetVibrate from the scene data. Vibrate() is what the game calls
// to shake the device, and it does nothing while the switch is off.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class VibrateButtonController : public engine::Component {
public:
    /// One vibration, only when the stored switch is on.
    static void Vibrate();

    /// Stores the switch and shows it.
    void SetVibrate(bool Vibrate);
    void UpdateUI();

    static void reflect(engine::TypeBuilder<VibrateButtonController>& t);

    void onEnable() override;
};
