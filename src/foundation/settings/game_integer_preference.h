#pragma once
// A stored 32-bit signed integer setting bound to one key of the preference store. A missing
// key, or a key holding another type, reads as the default. Nothing is cached.
#include <string>

class GameIntegerPreference {
public:
    GameIntegerPreference(std::string key, int defaultValue);

    const std::string key;
    const int defaultValue = 0;

    int getValue() const;
    /// Writes and saves at once.
    void setValue(int value) const;
};
