#pragma once
// The setting button of the shooting hand: shows "LeftHand" or "RightHand" after the stored
// setting, which decides which playing scene opens.
#include "platform/core/core.h"

class HandControlButton : public engine::Component {
public:
    /// The children "RightHand" and "LeftHand", taken before the first frame.
    engine::Ref<engine::GameObject> rightHand;
    engine::Ref<engine::GameObject> lefthand;

    static void reflect(engine::TypeBuilder<HandControlButton>& t);

    /// Stores the setting and redraws (bound to the button).
    void setLeftHand(bool left);
    void updateUI();

    void start() override;
};
