#pragma once
// The control-hand setting: the child "HandLeft" shows while the hand is left (a click selects
// the right hand), the child "HandRight" while it is right (a click selects the left). When its
// panel closes after a change and `resetScene` is set, the one-player game is reloaded for the
// new hand; opening and closing the panel without a click reloads nothing.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"

class SettingControlButton : public engine::Component {
public:
    bool resetScene = false;
    /// The buttons of the children "HandLeft" and "HandRight", found before the first frame.
    engine::Ref<engine::Button> leftHand;
    engine::Ref<engine::Button> rightHand;
    /// The hand was set since the panel opened.
    bool hasChanged = false;

    /// Stores the hand and shows it.
    void setLeftHand(bool isLeftHand);

    static void reflect(engine::TypeBuilder<SettingControlButton>& t);

    void start() override;
    void onDisable() override;
};
