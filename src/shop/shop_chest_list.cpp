#include "shop/shop_chest_list.h"

#include "shop/shop_chest_pref.h"

int ShopChestList::Chest::getNumber() const { return ShopChestPref::getChest(index); }

void ShopChestList::Chest::addNumber(int add) const { ShopChestPref::addChest(index, add); }

const std::vector<ShopChestList::Chest>& ShopChestList::chests() {
    static const std::vector<Chest> table = {
        {0, "Chest 1", "Chest 1", "Chest 1", 1000, 20.0f, 100},
        {1, "Chest 2", "Chest 2", "Chest 2", 2500, 40.0f, 200},
        {2, "Chest 3", "Chest 3", "Chest 3", 4000, 60.0f, 300},
    };
    return table;
}

const ShopChestList::Chest* ShopChestList::getAvailableChest() {
    for (const Chest& chest : chests())
        if (chest.getNumber() > 0) return &chest;
    return nullptr;
}
