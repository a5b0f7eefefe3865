/*
 * Loads, stores and caches the diamond packs. diamonds fills the cache once through
 * getPriceInformation, and the answer to its own request then overwrites both the cache and the
 * stored table.
 */
#include "shop/shop_diamond_pref.h"

#include "platform/core/log.h"
#include "platform/store/preference_store.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

using engine::PreferenceStore;

ShopDiamondPref::DiamondInformation ShopDiamondPref::getPriceInformation() {
    const std::string stored = PreferenceStore::getString(DiamondPriceKey, "");
    if (!stored.empty()) {
        try {
            DiamondInformation table = nlohmann::json::parse(stored).get<DiamondInformation>();
            // A stored table without packs counts as missing and falls through to the request, as
            // unreadable text does.
            if (!table.items.empty()) return table;
        } catch (const std::exception& e) {
            engine::Log::error(std::string("The stored diamond packs do not read and are ignored: ") + e.what());
        }
    }
    DiamondInformation builtIn;
    // builtIn is a local captured by reference, so this depends on the callback running before the
    // request returns.
    GlobalCoinFunction::requestShopDiamondValue([&](DiamondInformation t) { builtIn = std::move(t); });
    return builtIn;
}

void ShopDiamondPref::setPriceInformation(const DiamondInformation& table) {
    PreferenceStore::setString(DiamondPriceKey, nlohmann::json(table).dump());
    PreferenceStore::save();
}

const ShopDiamondPref::DiamondInformation& ShopDiamondPref::diamonds() {
    if (!_diamonds) {
        _diamonds = getPriceInformation();
        GlobalCoinFunction::requestShopDiamondValue([](DiamondInformation table) {
            _diamonds = table;
            setPriceInformation(table);
        });
    }
    return *_diamonds;
}
