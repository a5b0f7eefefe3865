#pragma once
// The catalogue of the 10 weapons a fighter can carry (the bow and nine thrown weapons), and
// which of them the player owns and carries. A weapon's table position is an identifier: it is
// stored under "WP.a", passed to the trial scene, sent by the opponent search, and its
// `resourceName` names the weapon's fighter templates ("<name>" and "<name>_M") and shop
// sprites; neither may change once released.
//
// The bow (position 0) is always owned, whatever is stored, and is the weapon of a fresh
// installation. The active position is stored without an ownership check: callers that buy and
// equip call buy() and then setActive(). A stored position that names no weapon gives no active
// weapon (logged); a stored value of the wrong type reads as its default (logged).
//
// Main thread only; the table is built once per run on first use, with the localised names of
// that moment (resetForTests forgets it).
#include <string>
#include <string_view>
#include <vector>

class WeaponPref {
public:
    WeaponPref() = delete;

    /// One weapon; a plain record. Ownership and the active flag live in the store, so the
    /// operations are const.
    class WeaponProperty {
    public:
        WeaponProperty(int index, std::string resourceName, std::string name, int price, float damage,
                       std::string delayDescribe, std::string superDamageDescribe);

        std::string resourceName;
        /// Localised shop name.
        std::string name;
        /// Reload label of the shop ("0.3s").
        std::string delayDescribe;
        /// Rich-text super-damage label of the shop: multiplier, power kind, "</color>".
        std::string superDamageDescribe;
        int index = 0;
        /// Coins.
        int price = 0;
        /// Length of the shop's damage bar, 0..1 (display only).
        float damage = 0.0f;

        /// Always for the bow; else exactly when "WP.t" + resourceName holds int 1.
        bool isTakeOwn() const;
        /// The stored active position is this weapon's.
        bool isActive() const;
        /// Stores this weapon's position as the active one and saves.
        void setActive() const;
        /// Marks the weapon owned; unless `free`, only when the balance covers the price, which
        /// is then spent (with its spend event). False, changing nothing, when unaffordable.
        /// Does not look at ownership: buying an owned weapon charges again, so callers test
        /// isTakeOwn() first.
        bool buy(bool free) const;

    private:
        std::string ownershipKey() const;
    };

    static constexpr std::string_view weaponActiveKey = "WP.a";
    static constexpr std::string_view weaponTakeOwnKey = "WP.t";
    static constexpr int kWeaponCount = 10;

    /// The 10 records in table order, built on first use.
    static const std::vector<WeaponProperty>& weapons();
    /// The first record whose isActive() holds; null when the stored position names none.
    static const WeaponProperty* getCurrentActiveWeapon();
    /// The table position of the active weapon; -1 when there is none.
    static int GetNextUseWeapon();

    /// Forgets the table, so the next use builds it with the names of that moment (tests).
    static void resetForTests();

private:
    /// 0 when missing, and when stored as another type (logged).
    static int storedActivePosition();
    static std::vector<WeaponProperty> buildTable();
};
