#pragma once
// The diamond packs of the shop window, cached for the run from their first use: the table
// stored under "DiamondPrice" when it has packs, then replaced at once by the built-in packs
// that GlobalCoinFunction answers with (and stored again), so the built-in packs are in use.
//
// Main thread only.
#include "platform/core/static_resets.h"
#include "wallet/global_coin_function.h"

#include <optional>
#include <string_view>

class ShopDiamondPref {
public:
    ShopDiamondPref() = delete;

    using DiamondInformation = GlobalCoinFunction::ShopDiamondInformation;

    static constexpr std::string_view DiamondPriceKey = "DiamondPrice";

    static const DiamondInformation& diamonds();
    /// The stored table when it reads with at least one pack, else the built-in packs.
    static DiamondInformation getPriceInformation();
    static void setPriceInformation(const DiamondInformation& table);

    static void resetForTests() { _diamonds.reset(); }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);

private:
    static inline std::optional<DiamondInformation> _diamonds;
};
