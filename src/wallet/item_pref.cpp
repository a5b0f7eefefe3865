/*
 * Keeps the item stocks as plain integers in the preference store, with each public method binding
 * one key to a shared read or add helper. The add helper reads through the same default as the
 * getters, so a first add counts from the starting stock.
 */
#include "wallet/item_pref.h"

#include "platform/store/preference_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using engine::PreferenceStore;

namespace {

int stock(std::string_view key) { return PreferenceStore::getInt(key, ItemPref::kFirstRunStock); }

void addStock(std::string_view key, int add) {
    // Widened before adding so the sum cannot overflow: a fresh stock of 1 with add = -3 gives -2,
    // stored as 0.
    const int64_t sum = static_cast<int64_t>(stock(key)) + add;
    PreferenceStore::setInt(key, static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
    PreferenceStore::save();
}

} // namespace

int ItemPref::getHealthItem() { return stock(healthKey); }
int ItemPref::getSuperDamageItem() { return stock(superdamageKey); }
int ItemPref::getShieldItem() { return stock(shieldKey); }
int ItemPref::getFreezeItem() { return stock(freezeKey); }
void ItemPref::addHealthItem(int add) { addStock(healthKey, add); }
void ItemPref::addSuperDamageItem(int add) { addStock(superdamageKey, add); }
void ItemPref::addShieldItem(int add) { addStock(shieldKey, add); }
void ItemPref::addFreezeItem(int add) { addStock(freezeKey, add); }
