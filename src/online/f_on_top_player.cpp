#include "online/f_on_top_player.h"

#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <exception>

using nlohmann::json;

namespace {
template <class T>
void readField(const json& j, const char* name, T& out) {
    if (!j.is_object()) throw json::type_error::create(302, "a record must be a JSON object", &j);
    auto it = j.find(name);
    if (it != j.end()) it->get_to(out);
}
} // namespace

void to_json(json& j, const FOnTopPlayer::PlayerInformation& v) {
    j = json{{"rank", v.rank}, {"name", v.name}, {"coin", v.coin}, {"countryCode", v.countryCode}};
}
void from_json(const json& j, FOnTopPlayer::PlayerInformation& v) {
    readField(j, "rank", v.rank);
    readField(j, "name", v.name);
    readField(j, "coin", v.coin);
    readField(j, "countryCode", v.countryCode);
}
void to_json(json& j, const FOnTopPlayer::PlayerList& v) {
    j = json{{"playerIndex", v.playerIndex}, {"playersInformation", v.playersInformation}};
}
void from_json(const json& j, FOnTopPlayer::PlayerList& v) {
    readField(j, "playerIndex", v.playerIndex);
    readField(j, "playersInformation", v.playersInformation);
}

std::optional<FOnTopPlayer::PlayerList> FOnTopPlayer::getPlayerList() {
    const std::string text = engine::PreferenceStore::getString(playerListKey, "");
    if (text.empty()) return std::nullopt;
    const json doc = json::parse(text, nullptr, false);
    try {
        if (!doc.is_discarded()) return doc.get<PlayerList>();
    } catch (const std::exception& e) {
        engine::Log::error("Stored \"" + playerListKey + "\" is not a top-players list (" + e.what() + "); no list");
        return std::nullopt;
    }
    engine::Log::error("Stored \"" + playerListKey + "\" is not JSON; no list");
    return std::nullopt;
}

void FOnTopPlayer::setPlayerList(const std::optional<PlayerList>& list) {
    engine::PreferenceStore::setString(playerListKey, list ? json(*list).dump() : std::string());
    engine::PreferenceStore::save();
}

std::optional<FOnTopPlayer::PlayerList> FOnTopPlayer::requestTopPlayerInformation(engine::Component*,
                                                                                  std::function<void(PlayerList)>,
                                                                                  std::function<void()>&) {
    return getPlayerList();
}
