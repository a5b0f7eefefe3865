#pragma once
// The calendar day on which the daily first-game bonus was last paid, as the local date's
// "dd/MM/yyyy" text under "Firstplay". Today is the engine clock's local date (settable in
// tests), so the bonus comes back at local midnight.
#include <string_view>

class FirstPlayPref {
public:
    FirstPlayPref() = delete;

    static constexpr std::string_view FirstPlayKey = "Firstplay";

    /// The stored day is today; a missing key reads as empty text.
    static bool isTodayRewarded();
    /// Stores today and saves.
    static void setTodayRewarded();
};
