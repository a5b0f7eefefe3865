/*
 * Asks the online service for an opponent and turns its JSON answer into a PairedInformation. The
 * converters at the top define the field names of the request and the answer; findCompetitor sends
 * the one and reads the other. Each answer first releases the search and then reports either a
 * pairing or no opponent.
 */
#include "online/f_on_find_competitor.h"

#include "online/online_record_json.h"
#include "platform/core/log.h"
#include "platform/services/online_service.h"

#include <exception>
#include <memory>
#include <string>

using nlohmann::json;

// Used by json(info) in findCompetitor. The keys are case-sensitive: the request has "weaponid"
// and "hatid", the pairing record "weaponID" and "hatID".
void to_json(json& j, const FOnFindCompetitor::FindCompetitorInformation& v) {
    j = json{{"matchType", v.matchType}, {"coins", v.coins},       {"winrate", v.winrate},
             {"winstreak", v.winstreak}, {"weaponid", v.weaponid}, {"hatid", v.hatid}};
}
void from_json(const json& j, FOnFindCompetitor::FindCompetitorInformation& v) {
    readOnlineField(j, "matchType", v.matchType);
    readOnlineField(j, "coins", v.coins);
    readOnlineField(j, "winrate", v.winrate);
    readOnlineField(j, "winstreak", v.winstreak);
    readOnlineField(j, "weaponid", v.weaponid);
    readOnlineField(j, "hatid", v.hatid);
}
// Must keep the same keys as the from_json below, or a record written here would not read back.
void to_json(json& j, const FOnFindCompetitor::PairedInformation& v) {
    j = json{{"countryCode", v.countryCode},
             {"name", v.name},
             {"weaponID", v.weaponID},
             {"hatID", v.hatID},
             {"winRate", v.winRate},
             {"winStreak", v.winStreak},
             {"pairedRealTime", v.pairedRealTime},
             {"lagTime", v.lagTime}};
}
// Reached through answer.get in findCompetitor, which catches what is thrown on the way.
void from_json(const json& j, FOnFindCompetitor::PairedInformation& v) {
    readOnlineField(j, "countryCode", v.countryCode);
    readOnlineField(j, "name", v.name);
    readOnlineField(j, "weaponID", v.weaponID);
    readOnlineField(j, "hatID", v.hatID);
    readOnlineField(j, "winRate", v.winRate);
    readOnlineField(j, "winStreak", v.winStreak);
    readOnlineField(j, "pairedRealTime", v.pairedRealTime);
    readOnlineField(j, "lagTime", v.lagTime);
}

void FOnFindCompetitor::findCompetitor(const FindCompetitorInformation& info,
                                       std::function<void(PairedInformation)> onPaired,
                                       std::function<void()> onNotFound, std::function<void()>& cancel,
                                       std::function<void()>& release) {
    // The service's own release, filled in once the search is asked; both answers run it first.
    auto serviceRelease = std::make_shared<engine::services::OnlineCancel>();
    // The callbacks are built before the service returns its handle, so they share a slot instead
    // of copying a still empty function. If an answer came before the slot was filled, this would
    // do nothing.
    auto runRelease = [serviceRelease] {
        if (*serviceRelease) (*serviceRelease)();
    };
    auto handle = engine::services::onlineService().findOpponent(
        json(info),
        [runRelease, onPaired, onNotFound](json answer) {
            // Runs before the answer is read, so the search is released for an unreadable record
            // as well.
            runRelease();
            PairedInformation paired;
            try {
                paired = answer.get<PairedInformation>();
            } catch (const std::exception& e) {
                // An opponent we cannot read cannot be played against: end the search instead of
                // leaving the player waiting forever.
                engine::Log::error(std::string("The pairing answer is not an opponent record (") + e.what() +
                                   "); treated as no opponent found");
                if (onNotFound) onNotFound();
                // Leaves here so that onPaired is not also called with a record that was not read.
                return;
            }
            if (onPaired) onPaired(std::move(paired));
        },
        [runRelease, onNotFound] {
            runRelease();
            if (onNotFound) onNotFound();
        });
    // No handle means there is nothing to cancel or release; the caller's two actions stay as they
    // were.
    if (!handle) return;
    *serviceRelease = handle;
    // Cancel and release are the same service function. This copy has to come before the move
    // below, which may leave the handle empty.
    cancel = handle;
    release = std::move(handle);
}
