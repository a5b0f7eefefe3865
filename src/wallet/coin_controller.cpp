/*
 * Shows the coin balance in two ways: showBalance writes it at once, while updateUI hands it to
 * the count-to that start puts on the label. The static calls pass a refresh or a refusal to each
 * counter found in the scene.
 */
#include "wallet/coin_controller.h"

#include "shop/shop_coin_controller.h"

#include "wallet/game_pref.h"

#include <string>

engine::Text* CoinController::textNumber() {
    return BalanceCounter::findLabel(*this, _textNumber, "CoinController", "coins");
}

void CoinController::UpdateUIAll(float delay, float duration) {
    for (CoinController* c : engine::Scenes::findObjectsOfType<CoinController>()) c->updateUI(delay, duration);
}

void CoinController::NotEnoughCoinAll() {
    for (CoinController* c : engine::Scenes::findObjectsOfType<CoinController>()) c->NotEnoughCoin();
}

void CoinController::updateUI(float delay, float duration) {
    // Empty until start has run; a call before that can be dropped because start reads the balance
    // itself.
    if (!valueCount) return;
    // Moves only the label: currentCoin keeps the value showBalance last read.
    valueCount->newValueTo(GamePref::getCoin(), duration, delay);
}

void CoinController::showBalance() {
    currentCoin = GamePref::getCoin();
    if (engine::Text* t = textNumber()) t->setText(std::to_string(currentCoin));
}

void CoinController::onEnable() { showBalance(); }

void CoinController::start() {
    // Read again because the balance may have changed since onEnable, when updateUI could not yet
    // act.
    showBalance();
    if (engine::Text* t = textNumber()) valueCount = BalanceCounter::addCountTo(*t);
}

void CoinController::NotEnoughCoin() { BalanceCounter::restartShake(*this); }

void CoinController::reflect(engine::TypeBuilder<CoinController>& t) {
    t.field("_textNumber", &CoinController::_textNumber);
    t.field("currentCoin", &CoinController::currentCoin);
    t.field("valueCount", &CoinController::valueCount);
    t.field("shopCoin", &CoinController::shopCoin);
    t.method("NotEnoughCoin", &CoinController::NotEnoughCoin);
    t.method("showShopCoin", &CoinController::showShopCoin);
    t.method("showWeapons", &CoinController::showWeapons);
    t.method("showArmor", &CoinController::showArmor);
}

void CoinController::showShopCoin() { ShopCoinController::showIn(shopCoin, ShopCoinController::kCoinTab); }
void CoinController::showWeapons() { ShopCoinController::showIn(shopCoin, ShopCoinController::kWeaponTab); }
void CoinController::showArmor() { ShopCoinController::showIn(shopCoin, ShopCoinController::kArmorTab); }
