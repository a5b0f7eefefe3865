#pragma once
// The online game service's opponent search. The service answers with one of the two callbacks
// (each of which runs the release action first); it may replace the by-reference cancel and
// release actions with its own. The platform's online service has no pairing yet, so a search
// never ends until the player leaves, and both actions stay as the caller preset them.
#include <cstdint>
#include <functional>
#include <string>

class FOnFindCompetitor {
public:
    FOnFindCompetitor() = delete;

    /// The search request.
    struct FindCompetitorInformation {
        std::uint8_t matchType = 0;  // 1 countdown, else survival
        std::int64_t coins = 0;      // the bet
        std::int32_t winrate = 0;    // percent
        std::int32_t winstreak = 0;
        std::int32_t weaponid = 0;   // weapon table position
        std::int32_t hatid = 0;      // character table position
    };
    /// The opponent found.
    struct PairedInformation {
        std::string countryCode;     // ISO 3166-1 alpha-2
        std::string name;
        std::int32_t weaponID = 0;
        std::int32_t hatID = 0;
        std::int32_t winRate = 0;
        std::int32_t winStreak = 0;
        float pairedRealTime = 0.0f;
        double lagTime = 0.0;
    };

    static void findCompetitor(const FindCompetitorInformation& info, std::function<void(PairedInformation)> onPaired,
                               std::function<void()> onNotFound, std::function<void()>& cancel,
                               std::function<void()>& release);
};
