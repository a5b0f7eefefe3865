#pragma once
// The quest of kills made with one weapon. The weapon is a table position stored under
// "Achievement_WeaponID" (default 0, the bow), shared by every quest of this kind: each daily
// renewal picks one again, so when two renew on one day the later pick holds. Its row reads the
// text "AchievementUseWeaponKillEnemy" with the weapon's name as {0} and the target as {1}.
#include "foundation/settings/game_integer_preference.h"
#include "shop/archievement_interface.h"

class UseWeaponKillEnemyArchievement : public ArchievementInterface {
public:
    static constexpr const char* kWeaponKey = "Achievement_WeaponID";

    const GameIntegerPreference weaponID{kWeaponKey, 0};

    std::string description() const override;
    /// Picks an owned weapon, or in about half of the picks the cheapest weapon not owned yet
    /// (the earlier row among equal prices), when there is one.
    void resetArchievement() override;

    static void reflect(engine::TypeBuilder<UseWeaponKillEnemyArchievement>& t) { t.base<ArchievementInterface>(); }
};
