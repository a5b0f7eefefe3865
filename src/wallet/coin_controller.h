#pragma once
// The on-screen coin counter. It shows the balance whenever it is shown, counts its label to the
// new balance when a caller asks (the wallet raises no events: whoever changes the balance
// refreshes the counters), and shakes when a payment is refused.
#include "foundation/interface/text_value_count_to.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"
#include "wallet/balance_counter.h"

#include <cstdint>

class ShopCoinController;

class CoinController : public engine::Component {
public:
    /// The label; found on first use (see textNumber).
    engine::Ref<engine::Text> _textNumber;
    /// The balance read when the counter was last enabled.
    int64_t currentCoin = 0;
    /// The count-to on the label's object, added before the counter's first frame.
    engine::Ref<TextValueCountTo> valueCount;
    /// The shop window this counter opened; reused while it exists.
    engine::Ref<ShopCoinController> shopCoin;

    /// Seconds of real time a refusal shake lasts, and its reach in local units on x and y.
    static constexpr float kShakeSeconds = BalanceCounter::kShakeSeconds;
    static constexpr float kShakeReach = BalanceCounter::kShakeReach;

    /// The first text under the counter (its own object included), cached; null (logged) if none.
    engine::Text* textNumber();

    /// updateUI on every active coin counter of the scene.
    static void UpdateUIAll(float delay, float duration);
    /// The refusal shake on every active coin counter of the scene.
    static void NotEnoughCoinAll();

    /// Counts the label from the number it shows to the balance, starting after `delay` s and
    /// lasting `duration` s of real time. Does nothing before the counter's first frame.
    void updateUI(float delay, float duration);
    /// Shakes the counter around its rest position for 0.5 s of real time; a second refusal
    /// during a shake restarts it from the rest position.
    void NotEnoughCoin();
    /// Open the shop window (made on first use, then reused) on its coin-pack, weapon or
    /// character tab. The start screen's shop button calls showWeapons.
    void showShopCoin();
    void showWeapons();
    void showArmor();

    void onEnable() override;
    void start() override;

    static void reflect(engine::TypeBuilder<CoinController>& t);

private:
    void showBalance();
};
