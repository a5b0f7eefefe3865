/*
 * Maps a bool to an integer key of the preference store and back; the default is turned into 1 or
 * 0 for a missing key.
 */
#include "foundation/settings/game_boolean_preference.h"

#include "platform/store/preference_store.h"

GameBooleanPreference::GameBooleanPreference(std::string key, bool defaultValue)
    : key(std::move(key)), defaultValue(defaultValue) {}

bool GameBooleanPreference::getValue() const { return engine::PreferenceStore::getInt(key, defaultValue ? 1 : 0) == 1; }

void GameBooleanPreference::setValue(bool value) const {
    engine::PreferenceStore::setInt(key, value ? 1 : 0);
    engine::PreferenceStore::save();
}
