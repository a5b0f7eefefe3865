/*
 * Passes one text key through to the preference store; getValue returns a string of its own, which
 * callers may keep after later writes.
 */
#include "foundation/settings/game_string_preference.h"

#include "platform/store/preference_store.h"

GameStringPreference::GameStringPreference(std::string key, std::string defaultValue)
    : key(std::move(key)), defaultValue(std::move(defaultValue)) {}

std::string GameStringPreference::getValue() const { return engine::PreferenceStore::getString(key, defaultValue); }

void GameStringPreference::setValue(const std::string& value) const {
    engine::PreferenceStore::setString(key, value);
    engine::PreferenceStore::save();
}
