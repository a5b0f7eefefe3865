/*
 * Reads and writes one float key straight through the preference store, so two objects with the
 * same key see each other's changes.
 */
#include "foundation/settings/game_float_preference.h"

#include "platform/store/preference_store.h"

GameFloatPreference::GameFloatPreference(std::string key, float defaultValue)
    : key(std::move(key)), defaultValue(defaultValue) {}

float GameFloatPreference::getValue() const { return engine::PreferenceStore::getFloat(key, defaultValue); }

void GameFloatPreference::setValue(float value) const {
    engine::PreferenceStore::setFloat(key, value);
    engine::PreferenceStore::save();
}
