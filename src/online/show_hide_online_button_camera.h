#pragma once
// Marks a panel that covers the start screen: while it is enabled the online button's camera is off.
#include "online/online_button_camera_controller.h"
#include "platform/core/core.h"

class ShowHideOnlineButtonCamera : public engine::Component {
public:
    void onEnable() override { OnlineButtonCameraController::Show(false); }
    void onDisable() override { OnlineButtonCameraController::Show(true); }

    static void reflect(engine::TypeBuilder<ShowHideOnlineButtonCamera>&) {}
};
