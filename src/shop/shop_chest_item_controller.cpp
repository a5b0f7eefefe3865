/*
 * The row reads its chest from ShopChestList both when it is enabled and when it is clicked, so a
 * purchase charges the table's current price. Values changed while the row is on screen are not
 * redrawn until it is enabled again.
 */
#include "shop/shop_chest_item_controller.h"

#include "foundation/language/game_language.h"
#include "platform/core/log.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/shop_chest_list.h"
#include "shop/shop_coin_controller.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <charconv>

namespace {
ShopChestList::Chest* chestAt(int id) {
    auto& chests = ShopChestList::chests();
    if (id < 0 || id >= static_cast<int>(chests.size())) {
        engine::Log::error("A chest row names chest " + std::to_string(id) + ", which does not exist");
        return nullptr;
    }
    return &chests[static_cast<size_t>(id)];
}
} // namespace

std::string ShopChestItemController::shortest(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end. The fallback,
    // to_string, would turn 20 into "20.000000".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

void ShopChestItemController::onEnable() {
    const ShopChestList::Chest* c = chestAt(ChestID);
    if (!c) return;
    if (Image) Image->sprite = c->getImage();
    if (Price) Price->text = std::to_string(c->price);
    if (RewardCoin)
        RewardCoin->text = "+" + std::to_string(c->RewardCoin) + " " + GameLanguage::getText("ShopCoinItemName");
    if (RewardChampion)
        RewardChampion->text = "+" + shortest(c->RewardChampion) + "% " +
                               GameLanguage::getText("ShopChestRandomCharacter");
}

void ShopChestItemController::ButtonClick() {
    const ShopChestList::Chest* c = chestAt(ChestID);
    if (!c) return;
    if (GamePref::getDiamond() < c->price) {
        DiamondController::NotEnoughDiamondAll();
        return;
    }
    // Holding exactly the price is enough: 100 diamonds against 100 leave 0. ShopChestList refuses
    // lists with a price of 0 or less, which would turn this subtraction into a gift.
    GamePref::addDiamond(-c->price);
    // The bought chest enters the stock before the popup is asked to open it.
    c->addNumber(1);
    OpenChestPopupController::OpenChest(c);
    DiamondController::UpdateUIAll(0.0f, 0.6f);
    ShopCoinController::ItemBuySound();
}

void ShopChestItemController::reflect(engine::TypeBuilder<ShopChestItemController>& t) {
    t.field("ChestID", &ShopChestItemController::ChestID);
    t.field("Image", &ShopChestItemController::Image);
    t.field("Price", &ShopChestItemController::Price);
    t.field("RewardCoin", &ShopChestItemController::RewardCoin);
    t.field("RewardChampion", &ShopChestItemController::RewardChampion);
    t.method("ButtonClick", &ShopChestItemController::ButtonClick);
}
