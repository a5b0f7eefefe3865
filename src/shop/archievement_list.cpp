/*
 * Routes each report of play to the quests of its type and tells the caller whether one was just
 * completed. Rows are matched by type, and their assets are reached through `script()`, which
 * loads on demand and applies a due renewal before anyone sees the quest. Top-rank results take a
 * separate path that matches the quest's own rank. The totals per type live only in memory and are
 * cleared together with the loaded assets, while quest progress is stored by the quests
 * themselves.
 */
#include "shop/archievement_list.h"

#include "platform/assets/resources.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/static_resets.h"
#include "shop/achievement_button_controller.h"
#include "shop/online_top_achievement.h"
#include "shop/use_weapon_kill_enemy_archievement.h"

namespace {

// One line of the constant table: the resource to load and the type that reports are matched with.
// Several lines may share a type, as the first three do, and one report then advances them all.
struct Row {
    const char* scriptName;
    int type;
};

// Row numbers are the quest window's row ids; never reorder.
constexpr Row kTable[ArchievementList::kRowCount] = {
    {"KillEnemyArchievement50", 0},          {"KillEnemyArchievement150", 0},
    {"KillEnemyArchievement500", 0},         {"HeadshotArchievement30", 1},
    {"HeadshotArchievement150", 1},          {"HeadshotArchievement500", 1},
    {"HighScoreArchievement2", 2},           {"HighScoreArchievement10", 2},
    {"UseItemArchievement10", 3},            {"UseItemArchievement30", 3},
    {"UseItemArchievement50", 3},            {"UseItemArchievement100", 3},
    {"PlayTwoPlayerModeArchievement5", 4},   {"PlayTwoPlayerModeArchievement20", 4},
    {"PlayTwoPlayerModeArchievement50", 4},  {"UseWeaponKillEnemyArchievement30", 5},
    {"UseWeaponKillEnemyArchievement100", 5}, {"BuyCoinsAchievement", 6},
    {"OnlineTopAchievement1", 7},            {"OnlineTopAchievement2", 8},
    {"OnlineTopAchievement3", 9},            {"OnlineTopAchievement4", 10},
    {"OnlineTopAchievement5", 11},           {"PlayMultiplayerModeAchievement1", 12},
    {"PlayMultiplayerModeAchievement2", 12}, {"PlayMultiplayerModeAchievement3", 12},
    {"WinMultiplayerModeAchievement1", 13},  {"WinMultiplayerModeAchievement2", 13},
    {"WinMultiplayerModeAchievement3", 13},  {"WinCountdownAchievement1", 14},
    {"WinSurvivalAchievement1", 15},         {"OnlinePlayAllinAchievement1", 16},
};

} // namespace

ArchievementInterface* ArchievementList::ArchievementInfo::script() {
    // A failed load leaves `script_` empty, so the next call tries again; callers must be ready
    // for null each time.
    if (!script_) {
        script_ = engine::Resources::load<ArchievementInterface>(scriptName);
        if (!script_) {
            engine::Log::error("Quest asset \"" + scriptName + "\" is missing; its row counts nothing");
            return nullptr;
        }
    }
    // Cheap when nothing is due: one stored text compared with today.
    script_->UpdateTodayAchievement();
    return script_.get();
}

// Copies the constant table by index. `kRowCount` has to equal the number of table lines: a
// shorter table would leave a null name, which `std::string` cannot take, and a longer one does
// not compile.
ArchievementList::ArchievementList() {
    for (size_t i = 0; i < kRowCount; ++i) {
        archievements[i].scriptName = kTable[i].scriptName;
        archievements[i].type = kTable[i].type;
    }
}

ArchievementList& ArchievementList::instance() {
    static ArchievementList list;
    return list;
}

bool ArchievementList::addAchievementCount(int32_t add, int32_t type) {
    if (type < 0 || type >= kTypeCount) return false;
    // Counted before any asset is loaded, so `count` rises even when the quests of this type are
    // missing.
    reported_[static_cast<size_t>(type)] += add;
    bool completed = false;
    for (ArchievementInfo& row : archievements) {
        if (row.type != type) continue;
        ArchievementInterface* quest = row.script();
        if (!quest) continue;
        // Read after `script()` has applied a due renewal; otherwise yesterday's progress could
        // hide today's completion.
        const int old = quest->progress();
        quest->addCount(add);
        // A quest claimed today still gains the progress added above; only its completion goes
        // unreported.
        if (quest->isPickedRewardToday()) continue;
        // True only for the report that crosses the target: with a target of 30, going from 29 to
        // 31 counts, while the next report starts at 31 and does not.
        if (quest->progress() >= quest->maximumValue && old < quest->maximumValue) completed = true;
    }
    return completed;
}

bool ArchievementList::addKillEnemyArchievement(int32_t add) { return addAchievementCount(add, KillEnemy); }
bool ArchievementList::addHeadshotArchievement(int32_t add) { return addAchievementCount(add, Headshot); }
bool ArchievementList::addHighScoreArchievement(int32_t add) { return addAchievementCount(add, HighScore); }
bool ArchievementList::addUseItemArchievement(int32_t add) { return addAchievementCount(add, UseItem); }
bool ArchievementList::addPlayTwoPlayerModeArchievement(int32_t add) {
    return addAchievementCount(add, PlayTwoPlayerMode);
}
bool ArchievementList::addWeaponKillEnemyAchievement(int32_t add) { return addAchievementCount(add, WeaponKillEnemy); }
bool ArchievementList::addBuyCoinsAchievement(int32_t add) {
    const bool completed = addAchievementCount(add, BuyCoins);
    // Runs whatever the result, so the buttons are refreshed even when no quest was completed.
    AchievementButtonController::UpdateButton();
    return completed;
}
bool ArchievementList::addPlayMultiplayerModeAchievement(int32_t add) {
    return addAchievementCount(add, PlayMultiplayerMode);
}
bool ArchievementList::addWinMultiplayerModeAchievement(int32_t add) {
    return addAchievementCount(add, WinMultiplayerMode);
}
bool ArchievementList::addWinCountdownAchievement(int32_t add) { return addAchievementCount(add, WinCountdown); }
bool ArchievementList::addWinSurvivalAchievement(int32_t add) { return addAchievementCount(add, WinSurvival); }
bool ArchievementList::addOnlinePlayAllinAchievement(int32_t add) { return addAchievementCount(add, OnlinePlayAllin); }

// Does not pass through `addAchievementCount`, so the totals read by `count` stay unchanged and no
// completion is returned.
void ArchievementList::setOnlineTopAchievement(int rank) {
    for (ArchievementInfo& row : archievements) {
        // Testing the name first keeps rows of other kinds from being loaded just to learn that
        // they have no rank.
        if (row.scriptName.find("OnlineTopAchievement") == std::string::npos) continue;
        auto* quest = dynamic_cast<OnlineTopAchievement*>(row.script());
        // `dynamic_cast` turns a null quest into null, so a missing asset and one of another class
        // are skipped alike.
        if (!quest || quest->rank != rank) continue;
        quest->addCount(1);
        AchievementButtonController::UpdateButton();
        return;
    }
}

bool ArchievementList::hasUnClaimedAchievement() {
    for (ArchievementInfo& row : archievements) {
        ArchievementInterface* quest = row.script();
        if (!quest) continue;
        // The claim day blocks only once-a-day quests. A per-claim quest goes back to its default
        // progress when paid, so the target test below is enough for it.
        if (quest->rewardOnceADay && quest->isPickedRewardToday()) continue;
        if (quest->progress() >= quest->maximumValue) return true;
    }
    return false;
}

int32_t ArchievementList::count(int32_t type) const {
    if (type < 0 || type >= kTypeCount) return 0;
    return reported_[static_cast<size_t>(type)];
}

namespace {

// The search ends at the first row of the type, even if its asset is missing or of another class;
// the second weapon row is not tried.
UseWeaponKillEnemyArchievement* weaponQuest() {
    for (ArchievementList::ArchievementInfo& row : ArchievementList::instance().archievements)
        if (row.type == ArchievementList::WeaponKillEnemy)
            return dynamic_cast<UseWeaponKillEnemyArchievement*>(row.script());
    return nullptr;
}

} // namespace

int32_t ArchievementList::AchievementWeaponKillEnemy() {
    UseWeaponKillEnemyArchievement* quest = weaponQuest();
    // -1 stands both for no weapon named and for a quest that could not be loaded.
    return quest ? quest->weaponID.getValue() : -1;
}

void ArchievementList::setAchievementWeaponKillEnemy(int32_t weaponIndex) {
    // Without a usable quest the index is dropped and nothing is stored.
    if (UseWeaponKillEnemyArchievement* quest = weaponQuest()) quest->weaponID.setValue(weaponIndex);
}

// The variable exists for its initialiser, which registers the reset during static initialisation,
// without a call from elsewhere.
[[maybe_unused]] static const bool resetsWithWorld = engine::StaticResets::add(&ArchievementList::resetStatics);

// Clears the single table in place: names and types stay, so references to the instance remain
// valid and rows load again on next use.
void ArchievementList::resetStatics() {
    ArchievementList& list = instance();
    list.reported_.fill(0);
    for (ArchievementInfo& row : list.archievements) row.forget();
}
