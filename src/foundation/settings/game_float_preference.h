#pragma once
// A stored 32-bit float setting bound to one key of the preference store. A missing key, or a
// key holding another type, reads as the default. Nothing is cached.
#include <string>

class GameFloatPreference {
public:
    GameFloatPreference(std::string key, float defaultValue);

    const std::string key;
    const float defaultValue = 0.0f;

    float getValue() const;
    /// Writes and saves at once.
    void setValue(float value) const;
};
