/*
 * Grants a package by adding its positive amounts to the stored stocks, then refreshes the numbers
 * on screen.
 */
#include "shop/coin_and_items_package.h"

#include "combat/items/item_number_count_controller.h"
#include "platform/core/core.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

void CoinAndItemsPackage::buyPackage() {
    // Amounts of zero or less are skipped, so a negative authored value cannot drain a stock. The
    // coin counters are refreshed only when coins were added.
    if (coins > 0) {
        GamePref::addCoin(coins);
        CoinController::UpdateUIAll(0.0f, 0.6f);
    }
    if (healthItems > 0) ItemPref::addHealthItem(healthItems);
    if (superdamageItems > 0) ItemPref::addSuperDamageItem(superdamageItems);
    if (shieldItem > 0) ItemPref::addShieldItem(shieldItem);
    if (freezeItem > 0) ItemPref::addFreezeItem(freezeItem);
    // Runs after the item stocks have changed, so one pass over the labels covers the whole
    // package.
    for (ItemNumberCountController* label : engine::Scenes::findObjectsOfType<ItemNumberCountController>())
        label->UpdateNumberCount();
}

void CoinAndItemsPackage::reflect(engine::TypeBuilder<CoinAndItemsPackage>& t) {
    t.base<ShopPackageInterface>();
    t.field("coins", &CoinAndItemsPackage::coins);
    t.field("healthItems", &CoinAndItemsPackage::healthItems);
    t.field("superdamageItems", &CoinAndItemsPackage::superdamageItems);
    t.field("shieldItem", &CoinAndItemsPackage::shieldItem);
    t.field("freezeItem", &CoinAndItemsPackage::freezeItem);
}
