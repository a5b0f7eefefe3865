#pragma once
// The coin rewards of the online top ranks. At each start screen the game registers, once per
// run, for the online game service's table of rewards; each position i of the table is stored
// under "OTA" followed by i, where the top-rank quests read their coins. The table is checked
// as a whole before anything is stored: at most one entry per top-rank quest, each a coin amount
// in [0, kMaxCoin]. A table that fails keeps what was there (the quests' built-in coins, or a
// table stored earlier) and is logged.
#include "platform/core/static_resets.h"

#include <string>
#include <vector>

/// The coin reward of one top rank. Declared outside the class so that code which only passes
/// these records along can forward-declare it.
struct OnlineTopAchieve {
    int coin = 0;
};

class OnlineTopAchievementPref {
public:
    OnlineTopAchievementPref() = delete;

    using Achieve = OnlineTopAchieve;

    static constexpr const char* kKeyPrefix = "OTA";
    /// One entry per top-rank quest.
    static constexpr size_t kMaxEntries = 5;
    /// Coins; far above any reward the game pays, below what would upset the balance.
    static constexpr int kMaxCoin = 1'000'000;

    /// Registered with the online game service's hook this run.
    static inline bool requested = false;

    /// "OTA" followed by `index` in decimal.
    static std::string key(size_t index) { return kKeyPrefix + std::to_string(index); }

    /// Registers for the reward table, once per run.
    static void UpdateOnlineTopAchievement();
    /// Stores a checked table (see above); false, storing nothing, for a bad one.
    static bool storeAchieves(const std::vector<Achieve>& achieves);
    /// A stored coin amount fits the same range.
    static bool isValidCoin(long long coin) { return coin >= 0 && coin <= kMaxCoin; }

    static void resetForTests() { requested = false; }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};
