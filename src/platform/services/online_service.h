#pragma once
// The online game service as the game reaches it: status gate, connection, login, opponent
// search, the match chat and the top-players list. Records travel as JSON objects: the game
// sends its own request records and receives the service's answers in the wire form below.
// Every callback runs on the main thread. A local stand-in serves by default.
//
// Wire form of the answers:
//   paired opponent  {"countryCode", "name", "weaponID", "hatID", "winRate", "winStreak",
//                     "pairedRealTime" (s since start-up), "lagTime" (s)}
//   top players      {"playerIndex" (row of the local player), "playersInformation":
//                     [{"rank" (0-based), "name", "coin", "countryCode"}, ...]}
//   match events     {"type": "score", "player": int, "competitor": int}
//                    {"type": "health", "player": 0..1, "competitor": 0..1}
//                    {"type": "effect", "side": "player"|"competitor",
//                     "effect": "die"|"health"|"superdamage"|"shield"|"freeze"}
//                    {"type": "end", "result": "win"|"lose"|"draw" (for the local player),
//                     "playerScore", "playerKill", "playerHeadshot", "competitorScore",
//                     "competitorHeadshot", "seconds" (the match's length)}
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

/// Stops a request: its callbacks never run afterwards. Safe to call more than once, and after
/// the service that made it is gone.
using OnlineCancel = std::function<void()>;

/// A player met through the service.
struct OnlineOpponent {
    std::string name;
    std::string countryCode; // ISO 3166-1 alpha-2
    int weaponIndex = 0;
    int characterIndex = 0;
    int winRate = 0; // percent
    int winStreak = 0;
    float pairedRealSeconds = 0.0f; // real time since start-up when the pairing was made
    double lagSeconds = 0.0;
};
nlohmann::json toJson(const OnlineOpponent& opponent);

/// One row of the top-players list.
struct OnlineRankedPlayer {
    int rank = 0; // 0-based
    std::string name;
    long long coins = 0;
    std::string countryCode;
};
nlohmann::json toJson(const std::vector<OnlineRankedPlayer>& rows, int localPlayerRow);

/// A joined match chat. Released rooms (or rooms of a replaced service) ignore pushes and
/// deliver nothing more.
class OnlineChatRoom {
public:
    virtual ~OnlineChatRoom() = default;
    /// Sends one own message.
    virtual void push(const std::string& text) = 0;
    /// Leaves the chat; nothing is received afterwards.
    virtual void release() = 0;
};

class OnlineService {
public:
    virtual ~OnlineService() = default;
    /// Answers the server status: 1 open, anything else closed.
    virtual void requestServerStatus(std::function<void(int status)> onStatus) = 0;
    /// Sets up the connection to the service; `onConnected` only on success.
    virtual void connect(std::function<void()> onConnected) = 0;
    /// Signs the player in with their public record; `onSuccess` only on success.
    virtual OnlineCancel login(const nlohmann::json& player, std::function<void()> onSuccess) = 0;
    /// Searches an opponent for the request; exactly one of the callbacks runs unless cancelled.
    virtual OnlineCancel findOpponent(const nlohmann::json& request,
                                      std::function<void(nlohmann::json opponent)> onPaired,
                                      std::function<void()> onNotFound) = 0;
    /// Joins the match chat; `onReceive` gets each message of the opponent.
    virtual std::shared_ptr<OnlineChatRoom> startChat(std::function<void(std::string text)> onReceive) = 0;
    /// Asks for the top-players list; `onList` runs once with it.
    virtual OnlineCancel requestTopPlayers(std::function<void(nlohmann::json list)> onList) = 0;
    /// Plays the match of the last pairing ({"matchType": 1 countdown, else survival}):
    /// `onEvent` gets its course, the "end" event last. A service without matches answers nothing.
    virtual OnlineCancel playMatch(const nlohmann::json& match, std::function<void(nlohmann::json event)> onEvent) {
        (void)match;
        (void)onEvent;
        return [] {};
    }
};

OnlineService& onlineService();
void setOnlineService(std::unique_ptr<OnlineService> service);

} // namespace engine::services
