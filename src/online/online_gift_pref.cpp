/*
 * Stores how many gifts were collected today and measures the current wait in memory.
 */
#include "online/online_gift_pref.h"

#include "platform/core/clock.h"
#include "platform/core/time.h"
#include "platform/store/preference_store.h"

// Not a pure read: on a new day it stores the date and a count of 0 first.
int OnlineGiftPref::getGiftID() {
    const std::string today = engine::Clock::todayText();
    if (engine::PreferenceStore::getString(todayKey, "") != today) {
        engine::PreferenceStore::setString(todayKey, today);
        engine::PreferenceStore::setInt(onlineGiftKey, 0);
        engine::PreferenceStore::save();
    }
    return engine::PreferenceStore::getInt(onlineGiftKey, 0);
}

void OnlineGiftPref::addGiftID() {
    // Goes through `getGiftID`, so a change of day resets the count before adding.
    engine::PreferenceStore::setInt(onlineGiftKey, getGiftID() + 1);
    engine::PreferenceStore::save();
}

float OnlineGiftPref::getOnlineGiftTime() {
    return static_cast<float>(engine::Time::realtimeSinceStartup()) - rootTimePoint;
}

void OnlineGiftPref::resetOnlineGiftTime() { rootTimePoint = static_cast<float>(engine::Time::realtimeSinceStartup()); }
