#pragma once
// The table of the 32 quests, shown to the player as achievements. Combat, the modes and the
// shop report progress here; the quest window shows the table and pays claims. Each row loads its
// quest asset on first use (running its daily renewal then) and keeps it for the run; progress
// and claims live in the preference store (see ArchievementInterface), so they outlast the run.
//
// Main thread only.
#include "platform/core/ref.h"
#include "shop/archievement_interface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ArchievementList {
public:
    /// Quest types, one per kind of report.
    enum Type : int32_t {
        KillEnemy = 0,
        Headshot = 1,
        HighScore = 2,
        UseItem = 3,
        PlayTwoPlayerMode = 4,
        WeaponKillEnemy = 5,
        BuyCoins = 6,
        OnlineTopFirst = 7, // ranks 1 to 5 are types 7 to 11
        PlayMultiplayerMode = 12,
        WinMultiplayerMode = 13,
        WinCountdown = 14,
        WinSurvival = 15,
        OnlinePlayAllin = 16,
    };
    static constexpr int kTypeCount = 17;
    static constexpr size_t kRowCount = 32;

    /// One row: the asset's resource name, the quest type and the asset, loaded on first use.
    class ArchievementInfo {
    public:
        std::string scriptName;
        int type = 0;

        /// The row's quest, loaded (and renewed for the day) on first use; null when the asset
        /// is missing (logged once per load attempt). A once-a-day quest is renewed again when
        /// it is touched on a later day of the same run.
        ArchievementInterface* script();
        /// Drops the loaded asset, so the next use loads it again.
        void forget() { script_ = {}; }

    private:
        engine::Ref<ArchievementInterface> script_;
    };

    std::array<ArchievementInfo, kRowCount> archievements;

    /// The single table, created on first use.
    static ArchievementList& instance();

    /// Each adds `add` to every quest of its type and tells whether one of them has just reached
    /// its target (a quest claimed today never counts for that).
    bool addKillEnemyArchievement(int32_t add);
    bool addHeadshotArchievement(int32_t add);
    bool addHighScoreArchievement(int32_t add);
    bool addUseItemArchievement(int32_t add);
    bool addPlayTwoPlayerModeArchievement(int32_t add);
    bool addWeaponKillEnemyAchievement(int32_t add);
    /// Also refreshes every achievement button.
    bool addBuyCoinsAchievement(int32_t add);
    bool addPlayMultiplayerModeAchievement(int32_t add);
    bool addWinMultiplayerModeAchievement(int32_t add);
    bool addWinCountdownAchievement(int32_t add);
    bool addWinSurvivalAchievement(int32_t add);
    bool addOnlinePlayAllinAchievement(int32_t add);

    /// Adds 1 to the first top-rank quest of `rank` (from 0) and refreshes every achievement
    /// button; nothing when no quest has that rank.
    void setOnlineTopAchievement(int rank);

    /// Some quest can be claimed now.
    bool hasUnClaimedAchievement();

    /// What was reported to `type` in this run since the last reset, whatever the stored
    /// progress (tests read it; 0 for an unknown type).
    int32_t count(int32_t type) const;

    /// The weapon position the weapon-kill quests ask for, read through the first weapon-kill
    /// row (renewing it first when due).
    static int32_t AchievementWeaponKillEnemy();
    /// Names the weapon of the weapon-kill quests (-1: none), after the quest's own renewal.
    static void setAchievementWeaponKillEnemy(int32_t weaponIndex);

    /// Forgets the loaded rows and the reports of the run (stored progress stays).
    static void resetStatics();

private:
    ArchievementList();
    bool addAchievementCount(int32_t add, int32_t type);

    std::array<int32_t, kTypeCount> reported_{};
};
