#include "shop/daily_reward_pref.h"

#include "platform/core/clock.h"
#include "platform/store/preference_store.h"

using engine::PreferenceStore;

std::string DailyRewardPref::todayKey() { return engine::Clock::todayText(); }

bool DailyRewardPref::isTodayRewarded() { return PreferenceStore::hasKey(todayKey()); }

int DailyRewardPref::getDayID() {
    const int next = PreferenceStore::getInt(dayIDKey, 0);
    return isTodayRewarded() ? next - 1 : next;
}

void DailyRewardPref::setDayID(int dayID) {
    PreferenceStore::setInt(dayIDKey, dayID);
    PreferenceStore::save();
}

void DailyRewardPref::setTodayRewarded() {
    // Read the key once: the day may turn between two reads, and the run must move on exactly
    // once for the key that gets written.
    const std::string today = todayKey();
    if (PreferenceStore::hasKey(today)) return;
    setDayID(PreferenceStore::getInt(dayIDKey, 0) + 1);
    PreferenceStore::setInt(today, 1);
    PreferenceStore::save();
}
