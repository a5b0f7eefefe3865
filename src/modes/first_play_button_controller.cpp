#include "modes/first_play_button_controller.h"

#include "modes/first_play_pref.h"
#include "modes/game_over_menu_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

void FirstPlayButtonController::Reward() {
    GamePref::addCoin(rewardCoin);
    CoinController::UpdateUIAll(0.0f, 0.6f);
    FirstPlayPref::setTodayRewarded();
}

void FirstPlayButtonController::start() {
    // An end panel pays the bonus just before it shows, so its own label must not take that
    // payment for an earlier one: the label stays when this very panel paid it.
    const GameOverMenuController* panel = getComponentInParent<GameOverMenuController>();
    const bool paidByThisPanel = panel && panel->FirstPlayCoin > 0.0f;
    if (FirstPlayPref::isTodayRewarded() && !paidByThisPanel) {
        engine::destroy(gameObject());
        return;
    }
    if (CoinText) CoinText->setText(std::string("+").append(std::to_string(rewardCoin)));
    else engine::Log::warning("FirstPlayButtonController on \"" + gameObject()->name() + "\" has no CoinText");
}

void FirstPlayButtonController::reflect(engine::TypeBuilder<FirstPlayButtonController>& t) {
    t.field("CoinText", &FirstPlayButtonController::CoinText);
}
