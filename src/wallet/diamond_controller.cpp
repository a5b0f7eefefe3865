/*
 * Shows the stored diamond balance on a label and passes the shop buttons on to a chosen tab. The
 * label is written directly on enable and on start, while later changes run through a counter that
 * start() attaches to it. The static calls reach the instances found in the scenes, so code that
 * changes the balance needs no reference to a label. They only redraw, so the new balance must be
 * stored before they are called.
 */
#include "wallet/diamond_controller.h"

#include "shop/shop_coin_controller.h"

#include "wallet/game_pref.h"

#include <string>

engine::Text* DiamondController::textNumber() {
    return BalanceCounter::findLabel(*this, _textNumber, "DiamondController", "diamonds");
}

void DiamondController::UpdateUIAll(float delay, float duration) {
    for (DiamondController* c : engine::Scenes::findObjectsOfType<DiamondController>()) c->updateUI(delay, duration);
}

void DiamondController::NotEnoughDiamondAll() {
    for (DiamondController* c : engine::Scenes::findObjectsOfType<DiamondController>()) c->NotEnoughDiamond();
}

void DiamondController::updateUI(float delay, float duration) {
    // The counter exists only once start() has found a label; until then the request is dropped
    // and showBalance() supplies the number.
    if (!valueCount) return;
    // Duration comes before delay here, the reverse of this method's own parameters.
    valueCount->newValueTo(GamePref::getDiamond(), duration, delay);
}

void DiamondController::showBalance() {
    if (engine::Text* t = textNumber()) t->setText(std::to_string(GamePref::getDiamond()));
}

void DiamondController::onEnable() { showBalance(); }

void DiamondController::start() {
    showBalance();
    if (engine::Text* t = textNumber()) valueCount = BalanceCounter::addCountTo(*t);
}

void DiamondController::NotEnoughDiamond() { BalanceCounter::restartShake(*this); }

void DiamondController::reflect(engine::TypeBuilder<DiamondController>& t) {
    t.field("_textNumber", &DiamondController::_textNumber);
    t.field("valueCount", &DiamondController::valueCount);
    t.field("shopCoin", &DiamondController::shopCoin);
    t.method("NotEnoughDiamond", &DiamondController::NotEnoughDiamond);
    t.method("showShopCoin", &DiamondController::showShopCoin);
    t.method("showWeapons", &DiamondController::showWeapons);
    t.method("showShopDiamond", &DiamondController::showShopDiamond);
}

void DiamondController::showShopCoin() { ShopCoinController::showIn(shopCoin, ShopCoinController::kCoinTab); }
void DiamondController::showWeapons() { ShopCoinController::showIn(shopCoin, ShopCoinController::kWeaponTab); }
void DiamondController::showShopDiamond() { ShopCoinController::showIn(shopCoin, ShopCoinController::kDiamondTab); }
