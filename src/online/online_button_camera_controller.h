#pragma once
// The camera rig that draws the online button. Panels that cover the start screen switch it off
// while they are open (ShowHideOnlineButtonCamera); the camera shows only when every cover has
// closed again (`count` back at 0).
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "platform/render/camera.h"

class OnlineButtonCameraController : public engine::Component {
public:
    /// Covers closed minus covers opened; 0 when nothing covers the start screen.
    static inline int count = 0;
    static inline engine::Ref<engine::Camera> camera;

    static void Show(bool show);

    void awake() override;

    static void reflect(engine::TypeBuilder<OnlineButtonCameraController>&) {}

private:
    static void apply();
    static void resetStatics() {
        count = 0;
        camera = {};
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);
};
