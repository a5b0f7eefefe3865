#pragma once
// The coin rewards of the online top ranks. For now only the record the online game service
// answers the top-rank hook with; the quest side joins with the quest table.

/// The coin reward of one top rank. Declared outside the class so that code which only passes
/// these records along can forward-declare it.
struct OnlineTopAchieve {
    int coin = 0;
};

class OnlineTopAchievementPref {
public:
    OnlineTopAchievementPref() = delete;

    using Achieve = OnlineTopAchieve;

    /// Asks the online game service for the top-rank rewards at each start screen; the quest
    /// side that keeps them is not built yet, so nothing is asked.
    static void UpdateOnlineTopAchievement() {}
};
