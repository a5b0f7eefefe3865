#pragma once
// The stocks of the four play items that the in-game item panel spends: health, super damage,
// shield and freeze. One of each on a fresh installation; each add stores the larger of 0 and
// stock + amount (saturating at the 32-bit limit) and saves, so a stock never falls below 0.
// Nothing is held in memory. Main thread only.
#include <string_view>

class ItemPref {
public:
    ItemPref() = delete;

    static constexpr std::string_view healthKey = "healthItem";
    static constexpr std::string_view superdamageKey = "superdamageItem";
    static constexpr std::string_view shieldKey = "shieldItem";
    static constexpr std::string_view freezeKey = "freezeItem";

    static constexpr int kFirstRunStock = 1;

    static int getHealthItem();
    static int getSuperDamageItem();
    static int getShieldItem();
    static int getFreezeItem();
    static void addHealthItem(int add);
    static void addSuperDamageItem(int add);
    static void addShieldItem(int add);
    static void addFreezeItem(int add);
};
