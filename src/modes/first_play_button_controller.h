#pragma once
// The label that announces the daily first-game bonus ("+200") while it is still to be had
// today, and on the end panel that paid it; once today's bonus was paid earlier the label's
// object removes itself before its first frame. Also the one place that pays the bonus.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class FirstPlayButtonController : public engine::Component {
public:
    /// Coins of the daily first-game bonus.
    static constexpr int rewardCoin = 200;

    /// The announcing label.
    engine::Ref<engine::Text> CoinText;

    /// Pays the bonus, refreshes the coin counters and marks today as paid.
    static void Reward();

    void start() override;

    static void reflect(engine::TypeBuilder<FirstPlayButtonController>& t);
};
