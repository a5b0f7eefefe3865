#pragma once
// Tells whether a periodic renewal is due: the owner supplies a stamp function (today's date,
// for a daily renewal) and the setting remembers the stamp of the last renewal under `key`.
// Due from the moment the stamp function returns a stamp other than the stored one (or when
// nothing is stored yet) until renew() stores the current stamp. Stamps compare exactly
// (byte for byte, case-sensitive).
#include <functional>
#include <string>

class OrderPreference {
public:
    using StampFunction = std::function<std::string()>;

    /// An empty stamp function is logged as an error and counts as one returning empty text.
    OrderPreference(StampFunction order, std::string key);

    const StampFunction order;
    const std::string key;

    /// Asks the stamp function every time, also when nothing is stored yet.
    bool hasNew() const;
    /// Stores the current stamp and saves.
    void Renew() const;

private:
    std::string currentStamp() const;
};
