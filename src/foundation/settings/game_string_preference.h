#pragma once
// A stored text setting bound to one key of the preference store. A missing key, or a key
// holding another type, reads as the default. Nothing is cached.
#include <string>

class GameStringPreference {
public:
    GameStringPreference(std::string key, std::string defaultValue);

    const std::string key;
    const std::string defaultValue;

    std::string getValue() const;
    /// Writes and saves at once.
    void setValue(const std::string& value) const;
};
