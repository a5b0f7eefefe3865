#pragma once
// The coin packs of the shop window. The table comes with the shop; until then it is empty and
// the start screen's warm-up read costs nothing.
#include "wallet/global_coin_function.h"

class ShopCoinPref {
public:
    ShopCoinPref() = delete;

    static const GlobalCoinFunction::ShopCoinInformation& coinsInformation() {
        static const GlobalCoinFunction::ShopCoinInformation table;
        return table;
    }
};
