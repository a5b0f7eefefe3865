/*
 * Joins a fixed in-memory list of weapons to the few integers kept in PreferenceStore. weapons()
 * builds the records once from the rows in buildTable(), and the records themselves carry no
 * ownership or active flag, so a purchase or a change of weapon never makes the list stale.
 * Questions about the active weapon start from the stored position, find the record with that
 * index and, for GetNextUseWeapon(), turn the record back into a table position. Buying goes
 * through GamePref for the balance, and equipping is a separate write.
 */
#include "wallet/weapon_pref.h"

#include "foundation/language/game_language.h"
#include "platform/core/log.h"
#include "platform/core/static_resets.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"

#include <memory>

using engine::PreferenceStore;

namespace {

// A null pointer means not built yet. Handing out the pointer by reference lets weapons() fill it
// and resetForTests() empty it, and the function-local static is constructed on the first call,
// whatever the initialisation order of other files.
std::unique_ptr<std::vector<WeaponPref::WeaponProperty>>& tableOfTheRun() {
    static std::unique_ptr<std::vector<WeaponPref::WeaponProperty>> table;
    return table;
}

} // namespace

WeaponPref::WeaponProperty::WeaponProperty(int index, std::string resourceName, std::string name, int price,
                                           float damage, std::string delayDescribe, std::string superDamageDescribe)
    : resourceName(std::move(resourceName)), name(std::move(name)), delayDescribe(std::move(delayDescribe)),
      superDamageDescribe(std::move(superDamageDescribe)), index(index), price(price), damage(damage) {}

// The axe, for example, is stored under "WP.tStickmanAxe", so renaming a resourceName would orphan
// existing purchases.
std::string WeaponPref::WeaponProperty::ownershipKey() const { return std::string(weaponTakeOwnKey) + resourceName; }

// The bow answers before the store is read, so a stored 0 cannot take it away.
bool WeaponPref::WeaponProperty::isTakeOwn() const {
    if (index == 0) return true;
    const std::string key = ownershipKey();
    // A value of another type reads 0 (not owned); the store reports it.
    const int stored = PreferenceStore::getInt(key, 0);
    // Only 1 means owned; a stored 2, for instance, is logged and reads as not owned.
    if (stored != 0 && stored != 1)
        engine::Log::warning("The stored ownership '" + key + "' holds " + std::to_string(stored) +
                             "; the weapon reads as not owned");
    return stored == 1;
}

bool WeaponPref::WeaponProperty::isActive() const { return storedActivePosition() == index; }

void WeaponPref::WeaponProperty::setActive() const {
    PreferenceStore::setInt(weaponActiveKey, index);
    PreferenceStore::save();
}

// The balance is tested before anything is written. A balance equal to the price is enough: 30000
// coins buy the axe, 29999 do not.
bool WeaponPref::WeaponProperty::buy(bool free) const {
    if (!free && GamePref::getCoin() < price) return false;
    // Ownership is saved before the coins are taken, so a stop between the two steps cannot leave
    // a paid weapon unowned.
    PreferenceStore::setInt(ownershipKey(), 1);
    PreferenceStore::save();
    if (!free) GamePref::addCoin(-static_cast<int64_t>(price));
    return true;
}

// A value of another type reads 0 (the bow); the store reports it.
int WeaponPref::storedActivePosition() { return PreferenceStore::getInt(weaponActiveKey, 0); }

// The returned reference, and pointers to its records, stay valid until resetForTests() frees the
// table.
const std::vector<WeaponPref::WeaponProperty>& WeaponPref::weapons() {
    auto& table = tableOfTheRun();
    if (!table) table = std::make_unique<std::vector<WeaponProperty>>(buildTable());
    return *table;
}

const WeaponPref::WeaponProperty* WeaponPref::getCurrentActiveWeapon() {
    const int stored = storedActivePosition();
    // Matching by index instead of subscripting keeps a stored -1 or 10 from reading outside the
    // vector; such a value falls through to the warning and null.
    for (const WeaponProperty& w : weapons())
        if (w.index == stored) return &w;
    engine::Log::warning("The stored active weapon " + std::to_string(stored) + " names no weapon");
    return nullptr;
}

int WeaponPref::GetNextUseWeapon() {
    const WeaponProperty* active = getCurrentActiveWeapon();
    if (!active) return -1;
    const auto& table = weapons();
    // Both pointers must belong to the same vector, which holds because weapons() does not rebuild
    // a live table. The axe gives 1.
    return static_cast<int>(active - table.data());
}

[[maybe_unused]] static const bool resetsWithWorld = engine::StaticResets::add(&WeaponPref::resetForTests);

void WeaponPref::resetForTests() { tableOfTheRun().reset(); }

std::vector<WeaponPref::WeaponProperty> WeaponPref::buildTable() {
    struct Row {
        const char* resourceName;
        const char* nameId;
        int price;
        float damage;
        const char* delay;
        const char* multiplier;
        const char* powerKindId;
    };
    static constexpr const char* kNumber = "ShopWeaponPropertyPowerTypeNumber";
    static constexpr const char* kDamage = "ShopWeaponPropertyPowerTypeDamage";
    static constexpr const char* kX2 = "x2 <color=#73d0de>";
    static constexpr const char* kX3 = "x3 <color=#73d0de>";
    // Positions are stored and sent, and resource names name templates: append, never reorder.
    static const Row rows[kWeaponCount] = {
        {"StickmanArcher", "ShopWeaponArcherName", 1000, 0.3f, "0.3s", kX2, kNumber},
        {"StickmanAxe", "ShopWeaponAxeName", 30000, 0.5f, "0.35s", kX2, kDamage},
        {"StickmanKnife", "ShopWeaponKnifeName", 20000, 0.5f, "0.25s", kX2, kNumber},
        {"StickmanTenis", "ShopWeaponTenisName", 6000, 0.2f, "0.12s", kX2, kDamage},
        {"StickmanSpear", "ShopWeaponSpearName", 12000, 0.3f, "0.15s", kX2, kDamage},
        {"StickmanGrenade", "ShopWeaponGrenadeName", 80000, 1.0f, "0.5s", kX3, kNumber},
        {"StickmanMagicCard", "ShopWeaponMagicCardName", 25000, 0.4f, "0.25s", kX3, kNumber},
        {"StickmanBrick", "ShopWeaponBrickName", 45000, 0.6f, "0.3s", kX2, kDamage},
        {"StickmanBottle", "ShopWeaponBottleName", 8000, 0.3f, "0.2s", kX2, kDamage},
        {"StickmanShovel", "ShopWeaponShovelName", 40000, 0.6f, "0.4s", kX2, kDamage},
    };
    std::vector<WeaponProperty> table;
    table.reserve(kWeaponCount);
    // The loop counter becomes the record's index, so row order decides the stored positions. A
    // new row needs kWeaponCount raised with it: raising the count alone would leave a zeroed row
    // whose null names cannot become strings.
    for (int i = 0; i < kWeaponCount; ++i) {
        const Row& r = rows[i];
        // The multiplier text opens the colour tag and this line closes it, so the axe reads "x2
        // <color=#73d0de>", then the localised damage word, then "</color>".
        table.emplace_back(i, r.resourceName, GameLanguage::getText(r.nameId), r.price, r.damage, r.delay,
                           std::string(r.multiplier) + GameLanguage::getText(r.powerKindId) + "</color>");
    }
    return table;
}
