#pragma once
// A coin pick-up: dropped where a fighter died in a game, below the duel's canvas. It pays `cost`
// coins into the wallet (and into the game's collected coins) before its first frame, shows the
// amount on its child "number", pops up, flies to the scene's coin counter, which then counts
// to the new balance, and goes 1.4 s after it appeared. In a scene without a coin counter it
// still pays and goes, without flying.
#include "platform/core/core.h"

class CoinTakeController : public engine::Component {
public:
    /// Coins paid; the dropping fighter sets it before the pick-up's first frame.
    int cost = 10;

    /// Seconds of the pop-up, the wait before the flight, the flight, and the pick-up's life.
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kFlightDelaySeconds = 0.7f;
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kLifeSeconds = 1.4f;
    /// Seconds the coin counter's label counts to the new balance, once the coin is there.
    static constexpr float kCountSeconds = 0.6f;

    void start() override;

    static void reflect(engine::TypeBuilder<CoinTakeController>& t);

private:
    void addToCollectedCoins();
};
