#pragma once
// The figure sequencer of the online button: each opening figure runs twice (from the left, then
// from the right), then figures drawn at random from the pool alternate the sides, each starting
// when the previous one's `duration` of game time has passed.
#include "online/online_button_animation_controller.h"
#include "platform/core/core.h"

#include <vector>

class OnlineButtonAnimationSceneController : public engine::Component {
public:
    std::vector<engine::Ref<OnlineButtonAnimationController>> StartAnimation;
    std::vector<engine::Ref<OnlineButtonAnimationController>> RandomAnimation;
    /// Figures started so far.
    int count = 0;

    void start() override;

    static void reflect(engine::TypeBuilder<OnlineButtonAnimationSceneController>& t);

private:
    engine::Routine sequence();
    OnlineButtonAnimationController* next();
};
