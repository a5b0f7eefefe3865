/*
 * Offers the pack chosen by DuplicateCoinNotificationPref and pays it out doubled.
 * ShowNotification stores the pack's row in PackageID, and start and Buy both look the coins up
 * through packCoins. Buy writes today's date under the key that isNotificationAvailable compares,
 * which closes the offer until the date changes.
 */
#include "shop/duplicate_coin_notification_controller.h"

#include "foundation/language/game_language.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/core/clock.h"
#include "platform/core/text_format.h"
#include "platform/store/preference_store.h"
#include "shop/duplicate_coin_notification_pref.h"
#include "shop/shop_coin_pref.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

#include <algorithm>

void DuplicateCoinNotificationController::reflect(engine::TypeBuilder<DuplicateCoinNotificationController>& t) {
    t.field("PackageID", &DuplicateCoinNotificationController::PackageID);
    t.field("CoinText", &DuplicateCoinNotificationController::CoinText);
    t.field("BonusText", &DuplicateCoinNotificationController::BonusText);
    t.field("popup", &DuplicateCoinNotificationController::popup);
    t.method("Buy", &DuplicateCoinNotificationController::Buy);
}

bool DuplicateCoinNotificationController::isNotificationAvailable() {
    // The date is tested first, so on a day already bought the pack is not looked up and this call
    // does not register with the service. DuplicateCoinKey here is "DuplicateCoin", not the
    // "X2Coin" that the pref class keeps under the same constant name.
    return engine::PreferenceStore::getString(DuplicateCoinKey, "") != engine::Clock::todayText() &&
           DuplicateCoinNotificationPref::getDuplicatePackage() >= 0;
}

DuplicateCoinNotificationController* DuplicateCoinNotificationController::ShowNotification() {
    const int packs = static_cast<int>(ShopCoinPref::coinsInformation().items.size());
    if (packs == 0) {
        engine::Log::error("The double-coin offer has no coin packs to offer");
        return nullptr;
    }
    auto* view = UniGOFunc::InstantiatePopupAdsSize<DuplicateCoinNotificationController>(kTemplate);
    // With 6 packs, 9 becomes 5 and -1 becomes 0. std::clamp needs a low bound no higher than the
    // high one, which the early return for an empty list ensures.
    if (view) view->PackageID = std::clamp(DuplicateCoinNotificationPref::getDuplicatePackage(), 0, packs - 1);
    return view;
}

int DuplicateCoinNotificationController::packCoins() const {
    const auto& items = ShopCoinPref::coinsInformation().items;
    if (PackageID < 0 || PackageID >= static_cast<int>(items.size())) {
        engine::Log::error("The double-coin offer names no coin pack (" + std::to_string(PackageID) + ")");
        return 0;
    }
    return items[PackageID].coin;
}

void DuplicateCoinNotificationController::start() {
    const int coins = packCoins();
    if (CoinText) CoinText->setText(std::to_string(coins));
    // Both labels receive the single pack amount; the doubling happens in Buy.
    if (BonusText) BonusText->setText(engine::text::format(GameLanguage::getText("ShopCoinX2Bonus"), coins));
}

void DuplicateCoinNotificationController::onDisable() { engine::destroy(gameObject()); }

void DuplicateCoinNotificationController::Buy() {
    // Widened before doubling, so a large pack cannot overflow int: 1,500,000,000 coins pay
    // 3,000,000,000.
    GamePref::addCoin(2 * static_cast<int64_t>(packCoins()));
    CoinController::UpdateUIAll(0.0f, 0.6f);
    if (popup) popup->hide();
    engine::PreferenceStore::setString(DuplicateCoinKey, engine::Clock::todayText());
    engine::PreferenceStore::save();
}
