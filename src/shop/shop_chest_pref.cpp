/*
 * Clamps on both sides of an addition: a negative stored count reads as 0, and a stock of 2 with
 * -5 added is saved as 0.
 */
#include "shop/shop_chest_pref.h"

#include "platform/store/preference_store.h"

#include <algorithm>
#include <string>

namespace {
std::string keyOf(int ID) { return std::string(ShopChestPref::chestKey) + std::to_string(ID); }
} // namespace

int ShopChestPref::getChest(int ID) { return std::max(0, engine::PreferenceStore::getInt(keyOf(ID), 0)); }

void ShopChestPref::addChest(int ID, int add) {
    engine::PreferenceStore::setInt(keyOf(ID), std::max(0, getChest(ID) + add));
    engine::PreferenceStore::save();
}
