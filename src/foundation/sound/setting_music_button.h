#pragma once
// The sound setting as a pair of buttons: the child "ON" shows while sound is on (a click turns
// it off), the child "OFF" while it is off (a click turns it on). Despite the name it switches
// the master sound, not only the music.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"

class SettingMusicButton : public engine::Component {
public:
    /// The buttons of the children "ON" and "OFF", found before the first frame.
    engine::Ref<engine::Button> musicOnButton;
    engine::Ref<engine::Button> musicOffButton;

    /// Stores and applies the switch and shows the matching child.
    void enableSound(bool enable);

    static void reflect(engine::TypeBuilder<SettingMusicButton>& t);

    void start() override;
};
