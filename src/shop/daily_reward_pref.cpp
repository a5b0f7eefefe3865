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
