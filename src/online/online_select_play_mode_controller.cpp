/*
 * Holds the chosen match kind in `selectedMode` and publishes it together with the bet through the
 * static fields of OnlineLoadingCommunicate. start reads the kind back from there, so the last
 * published choice is preselected. Until a bet is accepted, selectMode changes this scene alone.
 */
#include "online/online_select_play_mode_controller.h"

#include "modes/scene_manager.h"
#include "online/online_loading_communicate.h"
#include "online/online_scene_manager.h"
#include "online/online_select_bet_not_enough_coin_controller.h"
#include "wallet/game_pref.h"

void OnlineSelectPlayModeController::start() {
    selectedMode = OnlineLoadingCommunicate::mode == 1 ? 1 : 2;
    showMode();
}

void OnlineSelectPlayModeController::selectMode(int matchMode) {
    selectedMode = matchMode == 1 ? 1 : 2;
    showMode();
}

void OnlineSelectPlayModeController::showMode() {
    if (modeText) modeText->setText(selectedMode == 1 ? "Countdown" : "Survival");
}

void OnlineSelectPlayModeController::selectBet(int index) {
    const int bet = OnlineSelectBetNotEnoughCoinController::betOf(index);
    // A balance equal to the bet is enough: with index 0, 1000 coins go on and 999 open the popup.
    // No coins are taken here.
    if (GamePref::getCoin() < bet) {
        if (notEnoughCoin) notEnoughCoin->show(index);
        else engine::Log::error("The play-mode scene has no not-enough-coins popup");
        return;
    }
    // Both values are written before the scene change is requested, so they are in place whenever
    // the next scene starts.
    OnlineLoadingCommunicate::mode = static_cast<std::uint8_t>(selectedMode);
    OnlineLoadingCommunicate::betCoin = bet;
    OnlineSceneManager::loadLoading();
}

void OnlineSelectPlayModeController::backButton() { SceneManager::startMenu(); }

void OnlineSelectPlayModeController::reflect(engine::TypeBuilder<OnlineSelectPlayModeController>& t) {
    t.field("notEnoughCoin", &OnlineSelectPlayModeController::notEnoughCoin);
    t.field("modeText", &OnlineSelectPlayModeController::modeText);
    t.field("selectedMode", &OnlineSelectPlayModeController::selectedMode);
    t.method("selectMode", &OnlineSelectPlayModeController::selectMode);
    t.method("selectBet", &OnlineSelectPlayModeController::selectBet);
    t.method("backButton", &OnlineSelectPlayModeController::backButton);
}
