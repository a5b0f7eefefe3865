#pragma once
// The engine test screen's "Watch video" button: asks the game's facade for a rewarded video
// and, when the video pays, adds `reward` coins to the label. Like every caller of the facade it
// grants only inside the success callback, and passes itself as the owner so a reward arriving
// after this screen is gone pays nobody.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

class DemoRewardButton : public engine::Component {
public:
    engine::Ref<engine::Text> coinsLabel;
    int coins = 0;
    /// Coins one watched video pays.
    int reward = 10;

    void watchVideo();

    void start() override;

    static void reflect(engine::TypeBuilder<DemoRewardButton>& t);

private:
    void showCoins();
};
