#pragma once
// The coin packs of the shop window. The table comes with the shop; until then it is empty and
// the start screen's warm-up read costs nothing.
#include <vector>

class ShopCoinPref {
public:
    ShopCoinPref() = delete;

    /// One coin pack; its fields come with the shop.
    struct CoinInformation {};

    static const std::vector<CoinInformation>& coinsInformation() {
        static const std::vector<CoinInformation> table;
        return table;
    }
};
