/*
 * Supplies the top-players list from two sources: the text cached in the preference store,
 * returned at once, and the online service, whose answer comes through a callback. Both pass
 * through from_json and then checkRanges, so callers get a playerIndex that is -1 or an existing
 * row, and no negative rank. The service's answer is not cached here; a caller that wants to keep
 * it passes it to setPlayerList.
 */
#include "online/f_on_top_player.h"

#include "online/online_record_json.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/services/online_service.h"

#include <nlohmann/json.hpp>

#include <exception>

using nlohmann::json;

void to_json(json& j, const FOnTopPlayer::PlayerInformation& v) {
    j = json{{"rank", v.rank}, {"name", v.name}, {"coin", v.coin}, {"countryCode", v.countryCode}};
}
void from_json(const json& j, FOnTopPlayer::PlayerInformation& v) {
    readOnlineField(j, "rank", v.rank);
    readOnlineField(j, "name", v.name);
    readOnlineField(j, "coin", v.coin);
    readOnlineField(j, "countryCode", v.countryCode);
}
void to_json(json& j, const FOnTopPlayer::PlayerList& v) {
    j = json{{"playerIndex", v.playerIndex}, {"playersInformation", v.playersInformation}};
}
void from_json(const json& j, FOnTopPlayer::PlayerList& v) {
    readOnlineField(j, "playerIndex", v.playerIndex);
    readOnlineField(j, "playersInformation", v.playersInformation);
}

void FOnTopPlayer::checkRanges(PlayerList& list) {
    const auto rows = static_cast<std::int32_t>(list.playersInformation.size());
    // With 3 rows, -1 to 2 pass, while -2 and 3 become -1. An empty list accepts only -1, so even
    // the default index of 0 is changed there.
    if (list.playerIndex < -1 || list.playerIndex >= rows) {
        engine::Log::warning("The top-players list names row " + std::to_string(list.playerIndex) +
                             " as the player's, of " + std::to_string(rows) + "; the player has no row");
        list.playerIndex = -1;
    }
    for (std::int32_t k = 0; k < rows; ++k) {
        PlayerInformation& row = list.playersInformation[static_cast<size_t>(k)];
        if (row.rank < 0) {
            engine::Log::warning("A top player's rank " + std::to_string(row.rank) + " is below 0; its row is used");
            // Ranks count from 0, so the position can stand in: a rank of -5 in the third row
            // becomes 2. Other ranks are kept as they are, without a check for order or
            // duplicates.
            row.rank = k;
        }
    }
}

std::optional<FOnTopPlayer::PlayerList> FOnTopPlayer::getPlayerList() {
    const std::string text = engine::PreferenceStore::getString(playerListKey, "");
    if (text.empty()) return std::nullopt;
    const json doc = json::parse(text, nullptr, false);
    try {
        // A discarded document skips the conversion and falls through to the "not JSON" error
        // after the try block.
        if (!doc.is_discarded()) {
            PlayerList list = doc.get<PlayerList>();
            checkRanges(list);
            return list;
        }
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

std::optional<FOnTopPlayer::PlayerList>
FOnTopPlayer::requestTopPlayerInformation(engine::Component* board, std::function<void(PlayerList)> onUpdate,
                                          std::function<void()>& release) {
    // Read before the request is made, so the returned list is the cache as it stood then,
    // whatever the callback stores.
    std::optional<PlayerList> current = getPlayerList();
    // A board closed before the answer comes takes no update, even if it forgot to release.
    engine::Ref<engine::Component> boardRef(board);
    // Remembers whether a board was given at all: with a null board, the answer is delivered
    // without a lifetime check.
    const bool hadBoard = board != nullptr;
    auto cancel = engine::services::onlineService().requestTopPlayers(
        [boardRef, hadBoard, onUpdate = std::move(onUpdate)](json answer) {
            if (hadBoard && !boardRef) return;
            PlayerList list;
            try {
                list = answer.get<PlayerList>();
            } catch (const std::exception& e) {
                engine::Log::error(std::string("The top-players answer is not a list (") + e.what() + "); ignored");
                return;
            }
            // Has to come before onUpdate, which may use playerIndex to pick a row.
            checkRanges(list);
            if (onUpdate) onUpdate(std::move(list));
        });
    // If the service returns no cancel action, the caller's release keeps its earlier value.
    if (cancel) release = std::move(cancel);
    return current;
}
