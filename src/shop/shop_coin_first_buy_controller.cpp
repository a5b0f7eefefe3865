/*
 * Ties the stored first-grant marks to the row badges; setIDHadBought only stores, so its caller
 * must run UpdateView afterwards for the badge to disappear.
 */
#include "shop/shop_coin_first_buy_controller.h"

#include "platform/store/preference_store.h"

#include <string>

namespace {
std::string keyOf(int id) { return std::string(ShopCoinFirstBuyController::shopcoinFirstBuyKey) + std::to_string(id); }
} // namespace

bool ShopCoinFirstBuyController::isIDHadBought(int id) { return engine::PreferenceStore::getInt(keyOf(id), 0) == 1; }

void ShopCoinFirstBuyController::setIDHadBought(int id) {
    engine::PreferenceStore::setInt(keyOf(id), 1);
    engine::PreferenceStore::save();
}

void ShopCoinFirstBuyController::UpdateView() {
    engine::GameObject* rows = gameObject()->findChild(contentPath);
    if (!rows) return;
    // The child index doubles as the pack position: child 3 follows the mark under "firstbuy3".
    // Rows without a badge are skipped.
    for (int i = 0; i < rows->childCount(); ++i)
        if (engine::GameObject* badge = rows->child(i)->findChild("Preview/Buyfirsttime"))
            badge->setActive(!isIDHadBought(i));
}

void ShopCoinFirstBuyController::reflect(engine::TypeBuilder<ShopCoinFirstBuyController>& t) {
    t.field("contentPath", &ShopCoinFirstBuyController::contentPath);
    t.method("UpdateView", &ShopCoinFirstBuyController::UpdateView);
}
