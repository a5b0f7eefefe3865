#pragma once
// The diamond packs of the shop window. The table comes with the shop; until then it is empty
// and the start screen's warm-up read costs nothing.
#include <vector>

class ShopDiamondPref {
public:
    ShopDiamondPref() = delete;

    /// One diamond pack; its fields come with the shop.
    struct DiamondInformation {};

    static const std::vector<DiamondInformation>& diamonds() {
        static const std::vector<DiamondInformation> table;
        return table;
    }
};
