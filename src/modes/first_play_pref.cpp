/*
 * Days are compared as text for equality, so any stored day other than today, even a later one,
 * counts as unpaid.
 */
#include "modes/first_play_pref.h"

#include "platform/core/clock.h"
#include "platform/store/preference_store.h"

bool FirstPlayPref::isTodayRewarded() {
    return engine::PreferenceStore::getString(FirstPlayKey, "") == engine::Clock::todayText();
}

void FirstPlayPref::setTodayRewarded() {
    engine::PreferenceStore::setString(FirstPlayKey, engine::Clock::todayText());
    engine::PreferenceStore::save();
}
