/*
 * Holds the one online service, made as an OnlineStandIn on first use, and turns opponent and
 * ranking records into the JSON the game receives.
 */
#include "platform/services/online_service.h"

#include "platform/services/online_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<OnlineService>& holder() {
    static std::unique_ptr<OnlineService> service;
    return service;
}
} // namespace

// The keys differ from the field names: weaponIndex travels as weaponID and characterIndex as
// hatID, so renaming a field must leave its key alone.
nlohmann::json toJson(const OnlineOpponent& o) {
    return nlohmann::json{{"countryCode", o.countryCode},
                          {"name", o.name},
                          {"weaponID", o.weaponIndex},
                          {"hatID", o.characterIndex},
                          {"winRate", o.winRate},
                          {"winStreak", o.winStreak},
                          {"pairedRealTime", o.pairedRealSeconds},
                          {"lagTime", o.lagSeconds}};
}

nlohmann::json toJson(const std::vector<OnlineRankedPlayer>& rows, int localPlayerRow) {
    // Made an array explicitly, so that no rows gives [] rather than null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : rows)
        list.push_back({{"rank", r.rank}, {"name", r.name}, {"coin", r.coins}, {"countryCode", r.countryCode}});
    return nlohmann::json{{"playerIndex", localPlayerRow}, {"playersInformation", std::move(list)}};
}

OnlineService& onlineService() {
    auto& s = holder();
    if (!s) s = std::make_unique<OnlineStandIn>();
    return *s;
}

void setOnlineService(std::unique_ptr<OnlineService> service) { holder() = std::move(service); }

} // namespace engine::services
