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
};
