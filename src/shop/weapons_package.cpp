/*
 * Matches the package's names to the weapon table, both to decide whether to offer it and to grant
 * it.
 */
#include "shop/weapons_package.h"

#include "platform/core/log.h"
#include "wallet/weapon_pref.h"

#include <algorithm>
#include <cctype>

namespace {
const WeaponPref::WeaponProperty* findWeapon(const std::string& name) {
    auto same = [&](const std::string& other) {
        // The size test comes first because this form of std::equal would read past a shorter
        // `name`. The casts keep negative char values out of tolower, where they are undefined.
        return other.size() == name.size() && std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& w : WeaponPref::weapons())
        if (same(w.resourceName)) return &w;
    return nullptr;
}
} // namespace

bool WeaponsPackage::isAvailableToBuy() {
    // The first unowned or unknown name decides: owned, unknown, unowned gives false.
    for (const std::string& name : weapons) {
        const WeaponPref::WeaponProperty* w = findWeapon(name);
        if (!w) return false;
        if (!w->isTakeOwn()) return true;
    }
    return false;
}

void WeaponsPackage::buyPackage() {
    for (const std::string& name : weapons) {
        const WeaponPref::WeaponProperty* w = findWeapon(name);
        if (!w) {
            engine::Log::error("Not found weapon " + name);
            continue;
        }
        w->buy(true);
        // Each pass replaces the active weapon, so the last name found wins.
        w->setActive();
    }
}

void WeaponsPackage::reflect(engine::TypeBuilder<WeaponsPackage>& t) {
    t.base<ShopPackageInterface>();
    t.field("weapons", &WeaponsPackage::weapons);
}
