#pragma once
// The quest table, as far as the games report to it: kills, headshot kills, kills with the
// weapon the weapon-kill quest asks for, new best scores and items used from the stock. For now
// the progress is kept in memory for the run (one counter per quest type); the stored quests with their targets and
// rewards join with the quest window, behind these same calls.
#include <array>
#include <cstddef>
#include <cstdint>

class ArchievementList {
public:
    /// Quest types the duel reports.
    enum Type : int32_t {
        KillEnemy = 0,
        Headshot = 1,
        HighScore = 2,
        UseItem = 3,
        PlayTwoPlayerMode = 4,
        WeaponKillEnemy = 5
    };

    /// The single table, created on first use.
    static ArchievementList& instance();

    /// Each adds `add` to every quest of its type; true when one has just reached its target
    /// (never yet: the counters have no targets).
    bool addKillEnemyArchievement(int32_t add);
    bool addHeadshotArchievement(int32_t add);
    bool addWeaponKillEnemyAchievement(int32_t add);
    bool addHighScoreArchievement(int32_t add);
    bool addUseItemArchievement(int32_t add);
    bool addPlayTwoPlayerModeArchievement(int32_t add);

    /// Progress reported so far for a quest type (0 for types nobody reported).
    int32_t count(int32_t type) const;

    /// The weapon index the weapon-kill quest asks for; -1 while no quest names one.
    static int32_t AchievementWeaponKillEnemy();
    /// Names the weapon of the weapon-kill quest (-1: none).
    static void setAchievementWeaponKillEnemy(int32_t weaponIndex);

    /// Forgets every count and the quest weapon (tests call it in SetUp).
    static void resetStatics();

private:
    ArchievementList() = default;
    bool addAchievementCount(int32_t add, int32_t type);

    std::array<int32_t, 17> counts_{};
    static inline int32_t weaponKillEnemy_ = -1;
};
