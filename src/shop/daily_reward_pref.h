#pragma once
// The stored progress of the seven-day reward: "todayRewardDayID" is the index of the next reward
// to collect (7 or more: the run of rewards is over), and a key named by the local date
// ("dd/MM/yyyy", the engine clock's today) holds 1 once that day's reward was collected. One date
// key is written per collecting day and none is ever deleted.
#include <string>
#include <string_view>

class DailyRewardPref {
public:
    DailyRewardPref() = delete;

    static constexpr std::string_view dayIDKey = "todayRewardDayID";

    /// The index to collect today, or after today's collect the index just collected.
    static int getDayID();
    /// Stores "todayRewardDayID".
    static void setDayID(int dayID);
    /// Today's date key exists.
    static bool isTodayRewarded();
    /// Marks today collected and moves the run on by one; nothing when today is already marked.
    static void setTodayRewarded();
    /// Today's key: the local date as "dd/MM/yyyy".
    static std::string todayKey();
};
