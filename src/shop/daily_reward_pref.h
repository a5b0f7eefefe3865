#pragma once
// The stored progress of the seven-day reward: "todayRewardDayID" is the index of the next reward
// to collect (7 or more: the run of rewards is over), and a key named by the local date
// ("dd/MM/yyyy", the engine clock's today) holds 1 once that day's reward was collected.
#include <string>
#include <string_view>

class DailyRewardPref {
public:
    DailyRewardPref() = delete;

    static constexpr std::string_view dayIDKey = "todayRewardDayID";

    /// The index to collect today, or after today's collect the index just collected.
    static int getDayID();
    /// Today's date key exists.
    static bool isTodayRewarded();
    /// Today's key: the local date as "dd/MM/yyyy".
    static std::string todayKey();
};
