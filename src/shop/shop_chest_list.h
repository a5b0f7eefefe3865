#pragma once
// The table of the three chests, built on first use and kept for the run: coins when opened,
// percent chance of a character and price in diamonds. Values stored under "ChestPrice" (JSON
// list of GlobalCoinFunction::ChestItem) are applied over the built-in ones, then the built-in
// values that GlobalCoinFunction answers with at once are applied and stored again.
//
// A chest is bought for diamonds and pays out coins, so a value list is applied only when it
// has one entry per chest, coins from 0 to kMaxCoin, a chance from 0 to 100 and a positive
// price; any other list changes nothing (logged).
//
// Main thread only.
#include "platform/core/ref.h"
#include "platform/core/static_resets.h"
#include "wallet/global_coin_function.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

class ShopChestList {
public:
    ShopChestList() = delete;

    struct Chest {
        int index = 0;
        std::string NameID;
        std::string Name;
        /// Sprite of the closed chest; the open one is this name + " Open".
        std::string ResourceImage;
        int RewardCoin = 0;
        /// Percent chance of a character.
        float RewardChampion = 0.0f;
        /// Diamonds.
        int price = 0;

        int getNumber() const;
        /// Stock := the larger of stock + add and 0; saved.
        void addNumber(int add) const;
        /// Opens this chest in a new popup.
        void Open() const;
        engine::Ref<engine::Sprite> getImage() const;
        engine::Ref<engine::Sprite> getImageOpen() const;
    };

    static constexpr std::string_view ChestPriceKey = "ChestPrice";
    static constexpr int kMaxCoin = 10'000'000;

    static std::vector<Chest>& chests();
    /// The first chest in table order with stock; null when all are empty.
    static const Chest* getAvailableChest();

    /// The stored list when it reads with at least one entry, else an empty list.
    static std::vector<GlobalCoinFunction::ChestItem> getPriceInformation();
    /// Copies coins, chance and price into the chests, when the list passes (see above).
    static void updatePriceInformation(const std::vector<GlobalCoinFunction::ChestItem>& list);
    /// Stores the list (when it passes), then applies it.
    static void setPriceInformation(const std::vector<GlobalCoinFunction::ChestItem>& list);
    /// Empty when `list` may be applied; else why not.
    static std::string whyUnusable(const std::vector<GlobalCoinFunction::ChestItem>& list);

    static void resetForTests() { _chests.reset(); }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);

private:
    static inline std::optional<std::vector<Chest>> _chests;
};
