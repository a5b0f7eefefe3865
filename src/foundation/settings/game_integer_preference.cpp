/*
 * Hands reads and writes of one integer key to the preference store; the object itself stays
 * unchanged, so setValue can be const.
 */
#include "foundation/settings/game_integer_preference.h"

#include "platform/store/preference_store.h"

GameIntegerPreference::GameIntegerPreference(std::string key, int defaultValue)
    : key(std::move(key)), defaultValue(defaultValue) {}

int GameIntegerPreference::getValue() const { return engine::PreferenceStore::getInt(key, defaultValue); }

void GameIntegerPreference::setValue(int value) const {
    engine::PreferenceStore::setInt(key, value);
    engine::PreferenceStore::save();
}
