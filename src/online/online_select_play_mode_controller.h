#pragma once
// The scene "Select Play Mode": the player picks the match kind and a bet. An affordable bet
// sets the next search's kind and bet and opens "Loading"; one above the balance opens the
// not-enough-coins popup instead.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class OnlineSelectBetNotEnoughCoinController;

class OnlineSelectPlayModeController : public engine::Component {
public:
    engine::Ref<OnlineSelectBetNotEnoughCoinController> notEnoughCoin;
    /// Shows the chosen match kind.
    engine::Ref<engine::Text> modeText;
    /// 1 countdown, any other value survival.
    int selectedMode = 1;

    /// Chooses the match kind (1 countdown, else survival).
    void selectMode(int matchMode);
    /// Bets the choice `index` (0: 1000, else 5000).
    void selectBet(int index);
    void backButton();

    void start() override;
    static void reflect(engine::TypeBuilder<OnlineSelectPlayModeController>& t);

private:
    void showMode();
};
