#pragma once
// The stock of unopened chests: chest i's count is the integer under "chest" followed by i in
// decimal, 0 when missing, never below 0.
#include <string_view>

class ShopChestPref {
public:
    ShopChestPref() = delete;

    static constexpr std::string_view chestKey = "chest";

    static int getChest(int ID);
    /// Stock := the larger of stock + add and 0; saved.
    static void addChest(int ID, int add);
};
