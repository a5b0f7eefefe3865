/*
 * Runs a revive offer paid for with diamonds or a rewarded video. The offer's state is handled by
 * flow_, which was given this component's events and fields, so most methods only pass a button
 * press or a listener call on to it. The diamond purchase is the one path with steps of its own:
 * it checks the offer, then the balance, charges, and ends in buyComplete.
 */
#include "modes/save_me_menu_controller2.h"

#include "wallet/coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <string>

void SaveMeMenuController2::awake() {
    // The label is written only here, so changing diamondCost later alters the charge but not the
    // price shown.
    if (DiamondNumber) DiamondNumber->setText(std::to_string(diamondCost));
}

void SaveMeMenuController2::startUI() { flow_.start(); }

void SaveMeMenuController2::buyByDiamond() {
    // Tested before the balance is touched, so a press that arrives while no offer is open spends
    // nothing.
    if (!flow_.isOpen()) return;
    // At the default price of 10, a balance of 9 is refused and a balance of 10 passes, leaving 0.
    // A refusal does not close the offer.
    if (GamePref::getDiamond() < diamondCost) {
        DiamondController::NotEnoughDiamondAll();
        return;
    }
    // Charged before buyComplete, so whatever the completion sets off already finds the reduced
    // balance.
    GamePref::addDiamond(-diamondCost);
    buyComplete();
    DiamondController::UpdateUIAll(0.0f, 0.6f);
}

void SaveMeMenuController2::buyByAds() { flow_.requestVideo(); }

void SaveMeMenuController2::buyByAdsComplete() { flow_.videoCompleted(); }

void SaveMeMenuController2::buyByAdsFailed() { flow_.videoFailed(); }

void SaveMeMenuController2::buyComplete() { flow_.complete(); }

void SaveMeMenuController2::closeMenu() { flow_.close(); }

engine::Routine SaveMeMenuController2::deactivateAfter(float seconds) { return flow_.deactivateAfter(seconds); }

void SaveMeMenuController2::notEnoughCoin() { CoinController::NotEnoughCoinAll(); }

void SaveMeMenuController2::updateCoinUI() { CoinController::UpdateUIAll(0.0f, 0.6f); }

void SaveMeMenuController2::raycastTarget(bool isEnable) { flow_.setTouchTargets(isEnable); }

void SaveMeMenuController2::reflect(engine::TypeBuilder<SaveMeMenuController2>& t) {
    t.field("onBuyComplete", &SaveMeMenuController2::onBuyComplete);
    t.field("onClose", &SaveMeMenuController2::onClose);
    t.field("diamondCost", &SaveMeMenuController2::diamondCost);
    t.field("anim", &SaveMeMenuController2::anim);
    t.field("counter", &SaveMeMenuController2::counter);
    t.field("DiamondNumber", &SaveMeMenuController2::DiamondNumber);
    t.field("requestingAdvert", &SaveMeMenuController2::requestingAdvert);
    t.field("buyCompleted", &SaveMeMenuController2::buyCompleted);
    t.method("startUI", &SaveMeMenuController2::startUI);
    t.method("buyByDiamond", &SaveMeMenuController2::buyByDiamond);
    t.method("buyByAds", &SaveMeMenuController2::buyByAds);
    t.method("closeMenu", &SaveMeMenuController2::closeMenu);
    t.method("buyComplete", &SaveMeMenuController2::buyComplete);
    t.method("buyByAdsComplete", &SaveMeMenuController2::buyByAdsComplete);
    t.method("buyByAdsFailed", &SaveMeMenuController2::buyByAdsFailed);
    t.method("notEnoughCoin", &SaveMeMenuController2::notEnoughCoin);
    t.method("updateCoinUI", &SaveMeMenuController2::updateCoinUI);
    t.method("raycastTarget", &SaveMeMenuController2::raycastTarget);
}
