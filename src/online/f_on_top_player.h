#pragma once
// The top-players list: cached under "TopPlayer" as JSON by field name (empty text = no list),
// and the online game service's entry that answers the board with that cache at once and later
// once more with the service's list (on the main thread). The entry sets the by-reference
// release action, which drops that later answer.
#include "platform/store/preference_store.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

class FOnTopPlayer {
public:
    FOnTopPlayer() = delete;

    struct PlayerInformation {
        std::int32_t rank = 0; // 0-based
        std::string name;
        std::int32_t coin = 0;
        std::string countryCode; // ISO 3166-1 alpha-2
    };
    struct PlayerList {
        std::int32_t playerIndex = 0; // the row of the local player; -1 for none
        std::vector<PlayerInformation> playersInformation;
    };

    static inline const std::string playerListKey = "TopPlayer";

    /// The cached list; none when the text is empty, missing or not a list (logged).
    static std::optional<PlayerList> getPlayerList();
    /// Stores the list's JSON (empty text for none) and saves.
    static void setPlayerList(const std::optional<PlayerList>& list);
    /// A list from storage or the service: a player row outside the rows becomes -1 (no row of
    /// the player's), a rank below 0 becomes the row's position; each logged.
    static void checkRanges(PlayerList& list);
    /// Answers the cached list at once and asks the service for a newer one, given to `onUpdate`
    /// once, unless released first or the board is gone. A malformed answer is logged and dropped.
    static std::optional<PlayerList> requestTopPlayerInformation(engine::Component* board,
                                                                 std::function<void(PlayerList)> onUpdate,
                                                                 std::function<void()>& release);
};

void to_json(nlohmann::json& j, const FOnTopPlayer::PlayerInformation& v);
void from_json(const nlohmann::json& j, FOnTopPlayer::PlayerInformation& v);
void to_json(nlohmann::json& j, const FOnTopPlayer::PlayerList& v);
void from_json(const nlohmann::json& j, FOnTopPlayer::PlayerList& v);
