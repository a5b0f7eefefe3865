/*
 * Sums the countdown and survival statistics into one record, converts it to and from JSON, and
 * keeps one copy as text in the preference store. Building a record does not store it:
 * requestPlayerRecord only hands the new one to its callback, and the stored copy changes when
 * saveRecord is called.
 */
#include "online/f_on_player_record.h"

#include "online/f_on_user_pref.h"
#include "online/online_record_json.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"

#include <exception>

using nlohmann::json;

void to_json(json& j, const FOnPlayerRecord::Records& v) {
    j = json{{"win", v.win},
             {"draw", v.draw},
             {"lose", v.lose},
             {"mwin", v.mwin},
             {"kills", v.kills},
             {"headshot", v.headshot},
             {"best_countdown_score", v.best_countdown_score},
             {"best_survival_time", v.best_survival_time}};
}
void from_json(const json& j, FOnPlayerRecord::Records& v) {
    readOnlineField(j, "win", v.win);
    readOnlineField(j, "draw", v.draw);
    readOnlineField(j, "lose", v.lose);
    readOnlineField(j, "mwin", v.mwin);
    readOnlineField(j, "kills", v.kills);
    readOnlineField(j, "headshot", v.headshot);
    readOnlineField(j, "best_countdown_score", v.best_countdown_score);
    readOnlineField(j, "best_survival_time", v.best_survival_time);
}

FOnPlayerRecord::Records FOnPlayerRecord::freshRecord() {
    using CD = FOnUserPref::CountdownScore;
    using SV = FOnUserPref::SurvivalScore;
    Records r;
    // The counts add up across both kinds: 3 countdown wins and 2 survival wins give 5.
    r.win = CD::getWin() + SV::getWin();
    r.draw = CD::getDraw() + SV::getDraw();
    r.lose = CD::getLose() + SV::getLose();
    r.kills = CD::getKills() + SV::getKills();
    r.headshot = CD::getHeadshots() + SV::getHeadshots();
    // The streak comes from its own shared key, because adding the streaks of the two kinds would
    // not give a run of consecutive wins.
    r.mwin = FOnUserPref::getMultiWin();
    r.best_survival_time = SV::getBestTime();
    r.best_countdown_score = CD::getBestScore();
    return r;
}

std::optional<FOnPlayerRecord::Records>
FOnPlayerRecord::requestPlayerRecord(const std::function<void(Records)>& updateRecord) {
    // The callback runs before the stored record is read, so if it calls saveRecord, the value
    // returned below is the record it just saved.
    if (updateRecord) updateRecord(freshRecord());
    return getPlayerRecord();
}

std::optional<FOnPlayerRecord::Records> FOnPlayerRecord::getPlayerRecord() {
    const std::string text = engine::PreferenceStore::getString(playerRecordsKey, "");
    if (text.empty()) return std::nullopt;
    // With exceptions switched off, bad text yields a discarded value, which has to be tested
    // before any conversion.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::error("Stored \"" + playerRecordsKey + "\" is not JSON; no record");
        return std::nullopt;
    }
    // Text can be valid JSON and still not fit the record; an exception from the conversion then
    // ends as no record.
    try {
        return doc.get<Records>();
    } catch (const std::exception& e) {
        engine::Log::error("Stored \"" + playerRecordsKey + "\" is not a player record (" + e.what() + "); no record");
        return std::nullopt;
    }
}

void FOnPlayerRecord::saveRecord(const std::optional<Records>& records) {
    engine::PreferenceStore::setString(playerRecordsKey, records ? json(*records).dump() : std::string());
    engine::PreferenceStore::save();
}
