#include "shop/shop_item_packages_pref.h"

#include "foundation/language/game_language.h"
#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/core/log.h"
#include "shop/shop_package_interface.h"

engine::Ref<engine::Sprite> ShopItemPackagesPref::ItemPackageInfo::image() const {
    if (!_image) _image = engine::Resources::load<engine::Sprite>("img_" + resourceName);
    return _image;
}

ShopPackageInterface* ShopItemPackagesPref::ItemPackageInfo::script() const {
    if (!_script) {
        _script = engine::Resources::load<ShopPackageInterface>("script_" + resourceName);
        if (!_script) engine::Log::error("No package asset \"script_" + resourceName + "\"");
    }
    return _script.get();
}

std::vector<ShopItemPackagesPref::ItemPackageInfo>& ShopItemPackagesPref::packages() {
    if (!_packages) {
        const std::string weapon = GameLanguage::getText("PackageWeapon");
        const std::string combo = GameLanguage::getText("PackageItemAndCoin");
        _packages = std::vector<ItemPackageInfo>{
            {"Pakage_TenisSpearKnife",
             weapon + " 1",
             "Weapons: Tenis + Spear + Knife",
             {"PackWeaponTenis", "PackWeaponSpear", "PackWeaponKnife"},
             {},
             {}},
            {"Pakage_AxeGrenadeMagicCard",
             weapon + " 2",
             "Weapons: Axe + Grenade + Magic Card",
             {"PackWeaponAxe", "PackWeaponGrenade", "PackWeaponMagicCard"},
             {},
             {}},
            {"Pakage_BottleShovelBrick",
             weapon + " 3",
             "Weapons: Bottle + Shovel + Brick",
             {"PackWeaponBottle", "PackWeaponShovel", "PackWeaponBrick"},
             {},
             {}},
            {"Pakage_BrickShovelAxe",
             weapon + " 4",
             "Weapons: Brick + Shovel + Axe",
             {"PackWeaponBrick", "PackWeaponShovel", "PackWeaponAxe"},
             {},
             {}},
            {"Pakage_TenisBottleMagicCard",
             weapon + " 5",
             "Weapons: Tenis + Bottle + Magic Card",
             {"PackWeaponTenis", "PackWeaponBottle", "PackWeaponMagicCard"},
             {},
             {}},
            {"Pakage_4kCoin10Health15SuperDamage",
             combo + " 1",
             "Combo: 4000 Coins + 10 Health item + 15 Superdamage item",
             {"Pack10HealthItem", "PackCoinItem", "Pack15HealthItem"},
             {},
             {}},
            {"Pakage_4kCoin15SuperDamage15Shield",
             combo + " 2",
             "Combo: 4000 Coins + 15 Superdamage item + 15 Shield",
             {"Pack15SuperDamageItem", "PackCoinItem", "Pack15ShieldItem"},
             {},
             {}},
            {"Pakage_4kCoin15Shield15Freeze",
             combo + " 3",
             "Combo: 4000 Coins + 15 Shield item + 15 Freeze item",
             {"Pack15ShieldItem", "PackCoinItem", "Pack15FreezeItem"},
             {},
             {}},
            {"Pakage_15Health15SuperDamage15Shield15Freeze",
             combo + " 4",
             "Combo: 15 x All Item",
             {"Pack15HealthItem", "Pack15SuperDamageItem", "Pack15ShieldItem", "Pack15FreezeItem"},
             {},
             {}},
        };
    }
    return *_packages;
}

ShopPackageInterface* ShopItemPackagesPref::packageScript(int id) {
    auto& table = packages();
    if (id < 0 || id >= static_cast<int>(table.size())) {
        engine::Log::error("There is no package " + std::to_string(id));
        return nullptr;
    }
    return table[static_cast<size_t>(id)].script();
}
