#pragma once
// The root of the prize wheel scene: keeps the banner away while the wheel is shown and leads
// back to the start screen.
#include "platform/core/core.h"

class SpinRewardSceneController : public engine::Component {
public:
    /// Back to the start screen.
    void backButton();

    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<SpinRewardSceneController>& t);
};
