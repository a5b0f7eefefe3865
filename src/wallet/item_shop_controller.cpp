/*
 * Sells single units of the older counts for coins. Each button passes its price and the matching
 * GamePref add function to one shared routine, which checks the balance, raises the count, takes
 * the coins and then refreshes the views.
 */
#include "wallet/item_shop_controller.h"

#include "combat/items/item_panel_controller.h"
#include "platform/tween/tweens.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

void ItemShopController::reflect(engine::TypeBuilder<ItemShopController>& t) {
    t.field("shieldCost", &ItemShopController::shieldCost);
    t.field("healthCost", &ItemShopController::healthCost);
    t.field("freezeCost", &ItemShopController::freezeCost);
    t.field("superArrowCost", &ItemShopController::superArrowCost);
    t.method("buyShield", &ItemShopController::buyShield);
    t.method("buyHealth", &ItemShopController::buyHealth);
    t.method("buyFreeze", &ItemShopController::buyFreeze);
    t.method("buySA", &ItemShopController::buySA);
    t.method("updateCoinUI", &ItemShopController::updateCoinUI);
    t.method("notEnoughCoin", &ItemShopController::notEnoughCoin);
}

void ItemShopController::buy(int32_t price, void (*raise)(int)) {
    // A balance equal to the price is enough. The check has to come first because addCoin() floors
    // at 0 and would not refuse a spend that is too large.
    if (GamePref::getCoin() < price) {
        notEnoughCoin();
        return;
    }
    raise(1);
    // Widened before the minus sign, since negating the lowest 32-bit value would overflow.
    GamePref::addCoin(-static_cast<int64_t>(price));
    // Comes after both writes so that the views are refreshed from the finished purchase.
    updateCoinUI();
}

void ItemShopController::buyShield() { buy(shieldCost, &GamePref::addShield); }
void ItemShopController::buyHealth() { buy(healthCost, &GamePref::addHealth); }
void ItemShopController::buyFreeze() { buy(freezeCost, &GamePref::addFreeze); }
void ItemShopController::buySA() { buy(superArrowCost, &GamePref::addSA); }

void ItemShopController::updateCoinUI() {
    for (ItemPanelController* panel : engine::Scenes::findObjectsOfType<ItemPanelController>()) panel->updateUI();
    CoinController::UpdateUIAll(0.0f, 0.6f);
}

void ItemShopController::notEnoughCoin() {
    for (CoinController* counter : engine::Scenes::findObjectsOfType<CoinController>())
        engine::Tweens::shake(counter->transform(), kShakeSeconds, {kShakeReach, kShakeReach, 0.0f});
}
