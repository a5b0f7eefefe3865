#pragma once
// The table of the three chests, built on first use and kept for the run. The stored price list
// and the chest rows of the shop join with the shop window; for now the table carries its
// built-in values.
#include <string>
#include <vector>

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
        void addNumber(int add) const;
    };

    static const std::vector<Chest>& chests();
    /// The first chest in table order with stock; null when all are empty.
    static const Chest* getAvailableChest();
};
