#pragma once
// The coin packs of the shop window: the built-in table, or the one stored under
// "CoinInformation" (JSON of GlobalCoinFunction::ShopCoinInformation). The table is cached for
// the run from its first use; that first use also offers the outside offer service a way to
// send a new table, which is then cached, stored and announced through onCoinValueChanged.
//
// The coin-pack rows are authored by position and a grant pays up to twice a pack's coins, so a
// table from outside (stored or sent) is used only when it has exactly the built-in number of
// packs, positive coins, bonuses of 0 or more, amounts that cannot overflow a grant, and badge
// positions inside the table; any other keeps the table in use (logged).
//
// Main thread only.
#include "platform/core/event.h"
#include "platform/core/static_resets.h"
#include "wallet/global_coin_function.h"

#include <optional>
#include <string>
#include <string_view>

class ShopCoinPref {
public:
    ShopCoinPref() = delete;

    using CoinInformation = GlobalCoinFunction::ShopCoinInformation;

    static constexpr std::string_view coinInformationKey = "CoinInformation";
    /// Largest coins or bonus of one pack that a table from outside may carry.
    static constexpr int kMaxPackCoins = 100'000'000;

    /// Raised after a new table from the offer service was taken.
    static inline engine::Event<> onCoinValueChanged;

    /// The table of the run; built on first use, which registers the offer service's hook.
    static const CoinInformation& coinsInformation();
    /// The stored table when it reads and passes `isUsable`, else the built-in one.
    static CoinInformation getCoinsInformation();
    /// Stores `table` as JSON under "CoinInformation" and saves.
    static void setCoinInformation(const CoinInformation& table);

    static CoinInformation builtIn();
    /// Empty when `table` may be used; else why not.
    static std::string whyUnusable(const CoinInformation& table);

    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);

private:
    static void receive(const CoinInformation& table);
    static inline std::optional<CoinInformation> _coinsInformation;
};
