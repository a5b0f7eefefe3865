#pragma once
// The coin rewards of the online top ranks. For now only the record the online game service
// answers the top-rank hook with; the quest side joins with the quest table.
class OnlineTopAchievementPref {
public:
    OnlineTopAchievementPref() = delete;

    /// The coin reward of one top rank.
    struct Achieve {
        int coin = 0;
    };

    /// Asks the online game service for the top-rank rewards at each start screen; the quest
    /// side that keeps them is not built yet, so nothing is asked.
    static void UpdateOnlineTopAchievement() {}
};
