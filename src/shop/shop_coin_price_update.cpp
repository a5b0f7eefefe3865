/*
 * Redraws the coin-pack rows from the pack table and the first-grant marks. UpdatePrice walks the
 * children of items and registers each new row with onCoinValueChanged; listenedRows_ remembers
 * which rows are registered, and tokens_ lets onDestroy take the handlers back.
 */
#include "shop/shop_coin_price_update.h"

#include "platform/ui/text.h"
#include "shop/shop_coin_first_buy_controller.h"
#include "shop/shop_coin_pref.h"

#include <algorithm>
#include <string>

// A bonus below the coins gets size 25, an equal or larger one size 20: 40000 with 5000 uses 25,
// 3500 with 3500 uses 20.
std::string ShopCoinPriceUpdate::amountText(int coin, int bonus) {
    if (bonus <= 0) return std::to_string(coin);
    return std::to_string(coin) + (bonus < coin ? "<color=#02FE2BFF><size=25>+" : "<color=#02FE2BFF><size=20>+") +
           std::to_string(bonus) + "</size></color>";
}

void ShopCoinPriceUpdate::drawRow(engine::GameObject* row, int position, bool firstGrantDone) {
    const auto& table = ShopCoinPref::coinsInformation();
    if (position < 0 || position >= static_cast<int>(table.items.size())) return;
    const auto& pack = table.items[static_cast<size_t>(position)];
    engine::GameObject* amount = row->findChild("Preview/plorvan/NumberOfCoin");
    engine::Text* label = amount ? amount->getComponentInChildren<engine::Text>(true) : nullptr;
    // Before the first grant the bonus equals the pack's coins.
    // ShopCoinController::grantLastTouched pays by the same rule, so change both together.
    if (label) label->text = amountText(pack.coin, firstGrantDone ? pack.freecoin : pack.coin);
}

void ShopCoinPriceUpdate::UpdatePrice() {
    if (!items) return;
    const auto& table = ShopCoinPref::coinsInformation();
    engine::GameObject* parent = items->gameObject();
    for (int p = 0; p < parent->childCount(); ++p) {
        engine::GameObject* row = parent->child(p);
        if (p == table.BestPriceIndex)
            if (engine::GameObject* badge = row->findChild("Preview/Best Price")) badge->setActive(true);
        if (p == table.MostPopularIndex)
            if (engine::GameObject* badge = row->findChild("Preview/Most Popular")) badge->setActive(true);
        drawRow(row, p, ShopCoinFirstBuyController::isIDHadBought(p));
        const bool listened = std::any_of(listenedRows_.begin(), listenedRows_.end(),
                                          [&](const engine::Ref<engine::GameObject>& r) { return r.get() == row; });
        if (listened) continue;
        // The handler holds a Ref, so a row destroyed later is skipped. It reads the position when
        // the event fires, so a moved row draws the pack of its current place.
        engine::Ref<engine::GameObject> rowRef(row);
        listenedRows_.push_back(rowRef);
        tokens_.push_back(ShopCoinPref::onCoinValueChanged.add(this, [this, rowRef] {
            if (rowRef) drawRow(rowRef.get(), rowRef->siblingIndex(), true);
        }));
    }
}

void ShopCoinPriceUpdate::onDestroy() {
    // The event is static and its handlers capture this component, so they must not outlive it.
    for (auto token : tokens_) ShopCoinPref::onCoinValueChanged.remove(token);
    tokens_.clear();
    listenedRows_.clear();
}

void ShopCoinPriceUpdate::reflect(engine::TypeBuilder<ShopCoinPriceUpdate>& t) {
    t.field("items", &ShopCoinPriceUpdate::items);
    t.method("UpdatePrice", &ShopCoinPriceUpdate::UpdatePrice);
}
