/*
 * Stores one weapon for the quest at each renewal and looks its name up again whenever the row is
 * drawn. The catalogue is read both times, and only the weapon's number is kept between them.
 */
#include "shop/use_weapon_kill_enemy_archievement.h"

#include "foundation/language/game_language.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"
#include "wallet/weapon_pref.h"

#include <vector>

std::string UseWeaponKillEnemyArchievement::description() const {
    const auto& weapons = WeaponPref::weapons();
    const int id = weaponID.getValue();
    std::string weaponName;
    // A stored number outside the catalogue leaves the name empty, and the row is still built.
    if (id >= 0 && static_cast<size_t>(id) < weapons.size()) {
        weaponName = weapons[static_cast<size_t>(id)].name;
    } else {
        engine::Log::warning("The weapon quest names weapon " + std::to_string(id) + ", which the catalogue lacks");
    }
    return engine::text::format(GameLanguage::getText("AchievementUseWeaponKillEnemy"), weaponName, maximumValue);
}

void UseWeaponKillEnemyArchievement::resetArchievement() {
    const auto& weapons = WeaponPref::weapons();
    std::vector<const WeaponPref::WeaponProperty*> owned, notOwned;
    // The loop takes references, so the pointers lead to catalogue rows and not to loop copies.
    for (const auto& w : weapons) (w.isTakeOwn() ? owned : notOwned).push_back(&w);
    if (owned.empty()) return; // the bow is always owned; a catalogue without it picks nothing
    const WeaponPref::WeaponProperty* pick = owned[static_cast<size_t>(engine::Random::range(0, static_cast<int>(owned.size())))];
    // The draw gives 0 or 1, and is skipped when every weapon is owned.
    if (!notOwned.empty() && engine::Random::range(0, 2) == 0) {
        pick = notOwned.front();
        for (const auto* w : notOwned)
            if (w->price < pick->price) pick = w;
    }
    // index must equal the row's position, because description uses the stored number as a
    // position.
    weaponID.setValue(pick->index);
}
