/*
 * Holds the package catalogue as one table and finds each package's script asset by name. An entry
 * does not store its id: the id is its position, 0 to 8.
 */
#include "shop/shop_item_packages_pref.h"

#include "platform/assets/resources.h"

// Entry 0 loads "script_Pakage_TenisSpearKnife", so resourceName and the asset's name must change
// together.
ShopPackageInterface* ShopItemPackagesPref::ItemPackageInfo::script() {
    return engine::Resources::load<ShopPackageInterface>("script_" + resourceName).get();
}

// Package rows carry these positions in packageID, so new entries belong at the end: one inserted
// at 2 would take over id 2 and shift the later packages. The reference is mutable and the table
// shared, so a caller's change lasts for the run and reaches the other callers.
std::vector<ShopItemPackagesPref::ItemPackageInfo>& ShopItemPackagesPref::packages() {
    static std::vector<ItemPackageInfo> table = {
        {"Pakage_TenisSpearKnife",
         "",
         "Weapons: Tenis + Spear + Knife",
         {"PackWeaponTenis", "PackWeaponSpear", "PackWeaponKnife"}},
        {"Pakage_AxeGrenadeMagicCard",
         "",
         "Weapons: Axe + Grenade + Magic Card",
         {"PackWeaponAxe", "PackWeaponGrenade", "PackWeaponMagicCard"}},
        {"Pakage_BottleShovelBrick",
         "",
         "Weapons: Bottle + Shovel + Brick",
         {"PackWeaponBottle", "PackWeaponShovel", "PackWeaponBrick"}},
        {"Pakage_BrickShovelAxe",
         "",
         "Weapons: Brick + Shovel + Axe",
         {"PackWeaponBrick", "PackWeaponShovel", "PackWeaponAxe"}},
        {"Pakage_TenisBottleMagicCard",
         "",
         "Weapons: Tenis + Bottle + Magic Card",
         {"PackWeaponTenis", "PackWeaponBottle", "PackWeaponMagicCard"}},
        {"Pakage_4kCoin10Health15SuperDamage",
         "",
         "Combo: 4000 Coins + 10 Health item + 15 Superdamage item",
         {"Pack10HealthItem", "PackCoinItem", "Pack15HealthItem"}},
        {"Pakage_4kCoin15SuperDamage15Shield",
         "",
         "Combo: 4000 Coins + 15 Superdamage item + 15 Shield",
         {"Pack15SuperDamageItem", "PackCoinItem", "Pack15ShieldItem"}},
        {"Pakage_4kCoin15Shield15Freeze",
         "",
         "Combo: 4000 Coins + 15 Shield item + 15 Freeze item",
         {"Pack15ShieldItem", "PackCoinItem", "Pack15FreezeItem"}},
        {"Pakage_15Health15SuperDamage15Shield15Freeze",
         "",
         "Combo: 15 x All Item",
         {"Pack15HealthItem", "Pack15SuperDamageItem", "Pack15ShieldItem", "Pack15FreezeItem"}},
    };
    return table;
}
