#pragma once
// The static source of the shop's values. The diamond packs and the chests get theirs at once
// from the built-in tables here; the coin packs, the package prices and the character prices
// are only offered to the outside offer service, which may answer later through the callback
// the table registered (each hook keeps one, the latest). The records below are also the form
// the shop tables store their values in: JSON objects of the public fields by name.
//
// Main thread only; the immediate answers run inside the request call.
#include "platform/core/static_resets.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <vector>

class GlobalCoinFunction {
public:
    GlobalCoinFunction() = delete;

    /// One coin pack: its coins, and the bonus added on every grant after the first.
    struct ShopCoinItem {
        int coin = 0;
        int freecoin = 0;
    };
    /// The coin-pack table and the packs that carry the best-price and most-popular badges.
    struct ShopCoinInformation {
        int BestPriceIndex = 0;
        int MostPopularIndex = 0;
        std::vector<ShopCoinItem> items;
    };
    /// One diamond pack: diamonds granted and bonus diamonds granted with them.
    struct DiamondItem {
        int Diamond = 0;
        int FreeDiamond = 0;
    };
    struct ShopDiamondInformation {
        std::vector<DiamondItem> items;
    };
    /// One chest: coins when opened, percent chance of a character, price in diamonds.
    struct ChestItem {
        int Coin = 0;
        float ArmorPercentage = 0.0f;
        int DiamondPrice = 0;
    };
    /// A character's new coin price, diamond price and number of rewarded videos.
    struct ArmorInformation {
        int Coin = 0;
        int DiamondPrice = 0;
        int VideoView = 0;
    };

    static inline std::function<void(ShopCoinInformation)> returnshopcoinValue;
    static inline std::function<void(std::vector<float>)> returnfloatValue;
    static inline std::function<void(std::vector<ArmorInformation>)> returnValuearmorvalue;

    static void requestShopCoinValue(std::function<void(ShopCoinInformation)> callback);
    static void requestShopPackageValue(std::function<void(std::vector<float>)> callback);
    static void requestShopArmorValue(std::function<void(std::vector<ArmorInformation>)> callback);
    /// Calls `callback` before returning with a new copy of the built-in diamond packs.
    static void requestShopDiamondValue(const std::function<void(ShopDiamondInformation)>& callback);
    /// Calls `callback` before returning with a new copy of the built-in chests.
    static void requestChestValue(const std::function<void(std::vector<ChestItem>)>& callback);

    /// Drops the three kept callbacks (tests).
    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};

// JSON by field name. Reading leaves a missing field at its default and throws
// nlohmann::json::exception on a field of the wrong type; readers catch it and log.
void to_json(nlohmann::json& j, const GlobalCoinFunction::ShopCoinItem& v);
void from_json(const nlohmann::json& j, GlobalCoinFunction::ShopCoinItem& v);
void to_json(nlohmann::json& j, const GlobalCoinFunction::ShopCoinInformation& v);
void from_json(const nlohmann::json& j, GlobalCoinFunction::ShopCoinInformation& v);
void to_json(nlohmann::json& j, const GlobalCoinFunction::DiamondItem& v);
void from_json(const nlohmann::json& j, GlobalCoinFunction::DiamondItem& v);
void to_json(nlohmann::json& j, const GlobalCoinFunction::ShopDiamondInformation& v);
void from_json(const nlohmann::json& j, GlobalCoinFunction::ShopDiamondInformation& v);
void to_json(nlohmann::json& j, const GlobalCoinFunction::ChestItem& v);
void from_json(const nlohmann::json& j, GlobalCoinFunction::ChestItem& v);
void to_json(nlohmann::json& j, const GlobalCoinFunction::ArmorInformation& v);
void from_json(const nlohmann::json& j, GlobalCoinFunction::ArmorInformation& v);
