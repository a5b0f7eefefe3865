#pragma once
// Buttons that buy one unit of an older pick-up count (shield, health, freeze, super arrow) for
// coins. After a purchase the item panels and the coin counters are redrawn; a refused purchase
// (fewer coins than the price) changes nothing and shakes the coin counters.
#include "platform/core/core.h"

#include <cstdint>

class ItemShopController : public engine::Component {
public:
    // Prices in coins.
    int32_t shieldCost = 50;
    int32_t healthCost = 50;
    int32_t freezeCost = 50;
    int32_t superArrowCost = 50;

    /// Seconds the refusal shake lasts, and its reach (units on x and y).
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeReach = 8.0f;

    static void reflect(engine::TypeBuilder<ItemShopController>& t);

    void buyShield();
    void buyHealth();
    void buyFreeze();
    void buySA();
    void updateCoinUI();
    void notEnoughCoin();

private:
    void buy(int32_t price, void (*raise)(int));
};
