#pragma once
// A stored on/off setting bound to one key of the preference store. Stored as the integer 1
// (true) or 0 (false); any other stored integer reads as false, so a stored 0 and a stored 2
// cannot be told apart. Nothing is cached: every read goes to the store.
#include <string>

class GameBooleanPreference {
public:
    GameBooleanPreference(std::string key, bool defaultValue);

    const std::string key;
    const bool defaultValue = false;

    bool getValue() const;
    /// Writes and saves at once.
    void setValue(bool value) const;
};
