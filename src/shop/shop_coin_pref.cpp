/*
 * Supplies the coin-pack table and caches it from its first use. That first read takes the stored
 * table, or the built-in one when the stored one is absent or unusable, and then asks the offer
 * service for its table. receive puts an accepted answer into the cache and the store and raises
 * onCoinValueChanged; a refused one changes nothing.
 */
#include "shop/shop_coin_pref.h"

#include "platform/core/log.h"
#include "platform/store/preference_store.h"

#include <nlohmann/json.hpp>

#include <exception>

using engine::Log;
using engine::PreferenceStore;

ShopCoinPref::CoinInformation ShopCoinPref::builtIn() {
    CoinInformation info;
    info.BestPriceIndex = 7;
    info.MostPopularIndex = 1;
    for (int coin : {3500, 11000, 19000, 28000, 40000, 90000, 150000, 210000}) info.items.push_back({coin, 0});
    return info;
}

std::string ShopCoinPref::whyUnusable(const CoinInformation& table) {
    // The built-in table fixes the pack count, 8 here, so badge positions run from 0 to 7. Adding
    // a built-in pack makes stored tables of 8 unusable.
    const int packs = static_cast<int>(builtIn().items.size());
    if (static_cast<int>(table.items.size()) != packs)
        return std::to_string(table.items.size()) + " packs instead of " + std::to_string(packs);
    if (table.BestPriceIndex < 0 || table.BestPriceIndex >= packs || table.MostPopularIndex < 0 ||
        table.MostPopularIndex >= packs)
        return "a badge position outside the table";
    for (size_t p = 0; p < table.items.size(); ++p) {
        const auto& k = table.items[p];
        if (k.coin <= 0 || k.coin > kMaxPackCoins || k.freecoin < 0 || k.freecoin > kMaxPackCoins)
            return "pack " + std::to_string(p) + " holds " + std::to_string(k.coin) + " coins and " +
                   std::to_string(k.freecoin) + " bonus";
    }
    return {};
}

ShopCoinPref::CoinInformation ShopCoinPref::getCoinsInformation() {
    const std::string stored = PreferenceStore::getString(coinInformationKey, "");
    if (stored.empty()) return builtIn();
    CoinInformation table;
    try {
        nlohmann::json::parse(stored).get_to(table);
    } catch (const std::exception& e) {
        Log::error(std::string("The stored coin packs do not read and are ignored: ") + e.what());
        return builtIn();
    }
    if (std::string why = whyUnusable(table); !why.empty()) {
        Log::error("The stored coin packs are ignored: " + why);
        return builtIn();
    }
    return table;
}

void ShopCoinPref::setCoinInformation(const CoinInformation& table) {
    PreferenceStore::setString(coinInformationKey, nlohmann::json(table).dump());
    PreferenceStore::save();
}

const ShopCoinPref::CoinInformation& ShopCoinPref::coinsInformation() {
    if (!_coinsInformation) {
        // The cache is filled before the request, so an answer that arrives during the call is not
        // overwritten by the stored table.
        _coinsInformation = getCoinsInformation();
        GlobalCoinFunction::requestShopCoinValue([](CoinInformation table) { receive(table); });
    }
    return *_coinsInformation;
}

void ShopCoinPref::receive(const CoinInformation& table) {
    if (std::string why = whyUnusable(table); !why.empty()) {
        Log::error("The offer service's coin packs are refused (" + why + "); the packs stay as they are");
        return;
    }
    _coinsInformation = table;
    setCoinInformation(table);
    // Raised last, because the price rows redraw from coinsInformation and must find the new table
    // there.
    onCoinValueChanged.raise();
}

void ShopCoinPref::resetForTests() {
    _coinsInformation.reset();
    onCoinValueChanged.clear();
}
