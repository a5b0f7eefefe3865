/*
 * Fills a diamond row's texts and grants its pack, both through packAt, which looks ItemID up in
 * the shared table on each call. An ItemID outside the table is logged, and the row then neither
 * draws nor grants.
 */
#include "shop/shop_diamond_item_controller.h"

#include "foundation/language/game_language.h"
#include "platform/core/log.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_diamond_pref.h"
#include "wallet/diamond_controller.h"
#include "wallet/game_pref.h"

#include <string>

namespace {
const GlobalCoinFunction::DiamondItem* packAt(int id) {
    const auto& items = ShopDiamondPref::diamonds().items;
    if (id < 0 || id >= static_cast<int>(items.size())) {
        engine::Log::error("A diamond row names pack " + std::to_string(id) + ", which does not exist");
        return nullptr;
    }
    // Points into the shared table, so use it at once and do not keep it: replacing the table can
    // invalidate it.
    return &items[static_cast<size_t>(id)];
}
} // namespace

void ShopDiamondItemController::onEnable() {
    const GlobalCoinFunction::DiamondItem* pack = packAt(ItemID);
    if (!pack) return;
    if (DiamondNumber)
        DiamondNumber->text = std::to_string(pack->Diamond) + " " + GameLanguage::getText("ShopDiamondItemName");
    if (FreeDiamondNumber) {
        std::string line = GameLanguage::getText("ShopDiamondFreeDiamond");
        const std::string value = std::to_string(pack->FreeDiamond);
        // The search resumes behind the inserted number: in "+{0}" with 50 the match at 1 is
        // replaced and the next search starts at 3.
        for (size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + value.size()))
            line.replace(at, 3, value);
        FreeDiamondNumber->text = line;
    }
}

void ShopDiamondItemController::ButtonClick() {
    const GlobalCoinFunction::DiamondItem* pack = packAt(ItemID);
    if (!pack) return;
    GamePref::addDiamond(pack->Diamond + pack->FreeDiamond);
    DiamondController::UpdateUIAll(0.0f, 0.6f);
    // The sound is played by the window, so a row outside one still grants its pack, silently.
    if (ShopCoinController* window = getComponentInParent<ShopCoinController>()) window->BuyCoinSound();
}

void ShopDiamondItemController::reflect(engine::TypeBuilder<ShopDiamondItemController>& t) {
    t.field("ItemID", &ShopDiamondItemController::ItemID);
    t.field("DiamondNumber", &ShopDiamondItemController::DiamondNumber);
    t.field("FreeDiamondNumber", &ShopDiamondItemController::FreeDiamondNumber);
    t.method("ButtonClick", &ShopDiamondItemController::ButtonClick);
}
