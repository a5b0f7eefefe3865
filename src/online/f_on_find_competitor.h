#pragma once
// The online game service's opponent search. The request and the opponent travel as JSON of
// their public fields by name. The entry replaces the by-reference cancel and release actions
// with the service's; the service answers on the main thread with one of the two callbacks,
// running its release first. Cancelling (or releasing) before the answer drops it.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>

class FOnFindCompetitor {
public:
    FOnFindCompetitor() = delete;

    /// The search request.
    struct FindCompetitorInformation {
        std::uint8_t matchType = 0; // 1 countdown, else survival
        std::int64_t coins = 0;     // the bet
        std::int32_t winrate = 0;   // percent
        std::int32_t winstreak = 0;
        std::int32_t weaponid = 0; // weapon table position
        std::int32_t hatid = 0;    // character table position
    };
    /// The opponent found.
    struct PairedInformation {
        std::string countryCode; // ISO 3166-1 alpha-2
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

void to_json(nlohmann::json& j, const FOnFindCompetitor::FindCompetitorInformation& v);
void from_json(const nlohmann::json& j, FOnFindCompetitor::FindCompetitorInformation& v);
void to_json(nlohmann::json& j, const FOnFindCompetitor::PairedInformation& v);
/// Throws nlohmann::json::type_error on a mistyped field; a missing one keeps its default.
void from_json(const nlohmann::json& j, FOnFindCompetitor::PairedInformation& v);
