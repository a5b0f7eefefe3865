#pragma once
// The local social stand-in: init completes in the next frame (on the main thread); activation
// is counted and logged. It never hides the game.
#include "platform/services/social_service.h"

namespace engine::services {

class SocialStandIn : public SocialService {
public:
    ~SocialStandIn() override;
    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> onInitComplete, std::function<void(bool hidden)> onHideApplication) override;
    void activateApp() override;
    int activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::function<void(bool)> onHide_;
};

} // namespace engine::services
