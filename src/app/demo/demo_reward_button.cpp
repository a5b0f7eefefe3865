/*
 * Keeps a coin total that grows by `reward` only when the video callback reports true; a false
 * result leaves both total and label as they were. start() shows the beginning total, and a
 * missing label skips the display but not the payment.
 */
#include "app/demo/demo_reward_button.h"

#include "foundation/facade/global_function.h"
#include "platform/core/log.h"

#include <string>

void DemoRewardButton::watchVideo() {
    GlobalFunction::itemVideoRewardAds(
        nullptr,
        [this](bool rewarded) {
            if (!rewarded) return;
            coins += reward;
            showCoins();
            engine::Log::info("Demo video paid " + std::to_string(reward) + " coins; coins now " +
                              std::to_string(coins));
        },
        this);
}

void DemoRewardButton::start() { showCoins(); }

void DemoRewardButton::showCoins() {
    if (coinsLabel) coinsLabel->setText(std::to_string(coins));
}

void DemoRewardButton::reflect(engine::TypeBuilder<DemoRewardButton>& t) {
    t.field("coinsLabel", &DemoRewardButton::coinsLabel);
    t.field("coins", &DemoRewardButton::coins);
    t.field("reward", &DemoRewardButton::reward);
    t.method("watchVideo", &DemoRewardButton::watchVideo);
}
