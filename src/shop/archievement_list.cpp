#include "shop/archievement_list.h"

#include "platform/core/static_resets.h"

ArchievementList& ArchievementList::instance() {
    static ArchievementList list;
    return list;
}

bool ArchievementList::addAchievementCount(int32_t add, int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(counts_.size())) return false;
    counts_[static_cast<size_t>(type)] += add;
    return false;
}

bool ArchievementList::addKillEnemyArchievement(int32_t add) { return addAchievementCount(add, KillEnemy); }
bool ArchievementList::addHeadshotArchievement(int32_t add) { return addAchievementCount(add, Headshot); }
bool ArchievementList::addWeaponKillEnemyAchievement(int32_t add) { return addAchievementCount(add, WeaponKillEnemy); }
bool ArchievementList::addHighScoreArchievement(int32_t add) { return addAchievementCount(add, HighScore); }
bool ArchievementList::addUseItemArchievement(int32_t add) { return addAchievementCount(add, UseItem); }
bool ArchievementList::addPlayTwoPlayerModeArchievement(int32_t add) {
    return addAchievementCount(add, PlayTwoPlayerMode);
}

int32_t ArchievementList::count(int32_t type) const {
    if (type < 0 || type >= static_cast<int32_t>(counts_.size())) return 0;
    return counts_[static_cast<size_t>(type)];
}

int32_t ArchievementList::AchievementWeaponKillEnemy() { return weaponKillEnemy_; }

void ArchievementList::setAchievementWeaponKillEnemy(int32_t weaponIndex) { weaponKillEnemy_ = weaponIndex; }

[[maybe_unused]] static const bool resetsWithWorld = engine::StaticResets::add(&ArchievementList::resetStatics);

void ArchievementList::resetStatics() {
    instance().counts_.fill(0);
    weaponKillEnemy_ = -1;
}
