#pragma once
// The local online-service stand-in. Settings (assets/settings.json, "services.online."...):
//   status          the server status answered (default 1, open)
//   latencySeconds  real time before status, connection, login and top-players answers (0.2)
//   pairingSeconds  real time an opponent search takes (default 3)
//   pairingFails    true: every search ends without an opponent (default false)
//   chatReplySeconds real time before the simulated opponent answers a chat message (1)
//   weaponCount, characterCount  how many weapons and characters an opponent can carry (10, 11)
//   matchSeconds    real time a simulated match lasts (default 12)
//   matchOutcome    "random" (default), "win", "lose" or "draw": how the local player's matches end
// The simulated opponent and the top-players list are drawn from a small built-in list of names
// and countries with engine::Random when asked, so a seeded run meets the same opponents. The
// opponent answers each chat message with the same message. Everything answers on the main
// thread through the ServiceScheduler; cancelled requests, released rooms and the requests of
// a replaced stand-in (World::reset) answer nothing.
#include "platform/services/online_service.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::services {

class OnlineStandIn : public OnlineService {
public:
    OnlineStandIn();
    ~OnlineStandIn() override;
    void requestServerStatus(std::function<void(int status)> onStatus) override;
    void connect(std::function<void()> onConnected) override;
    OnlineCancel login(const nlohmann::json& player, std::function<void()> onSuccess) override;
    OnlineCancel findOpponent(const nlohmann::json& request, std::function<void(nlohmann::json opponent)> onPaired,
                              std::function<void()> onNotFound) override;
    std::shared_ptr<OnlineChatRoom> startChat(std::function<void(std::string text)> onReceive) override;
    OnlineCancel requestTopPlayers(std::function<void(nlohmann::json list)> onList) override;
    /// A simulated match: an exchange of hits every 1.5 s with score and health changes and the
    /// odd item effect, then the end. The course is drawn with engine::Random when asked.
    OnlineCancel playMatch(const nlohmann::json& match, std::function<void(nlohmann::json event)> onEvent) override;

    void setStatus(int status) { status_ = status; }
    void setPairingSeconds(double s) { pairingSeconds_ = s; }
    void setPairingFails(bool fails) { pairingFails_ = fails; }
    void setChatReplySeconds(double s) { chatReplySeconds_ = s; }
    void setMatchSeconds(double s) { matchSeconds_ = s; }
    void setMatchOutcome(std::string outcome) { matchOutcome_ = std::move(outcome); }

private:
    class ChatRoom;
    OnlineOpponent drawOpponent() const;

    int status_ = 1;
    double latencySeconds_ = 0.2;
    double pairingSeconds_ = 3.0;
    bool pairingFails_ = false;
    double chatReplySeconds_ = 1.0;
    double matchSeconds_ = 12.0;
    std::string matchOutcome_ = "random";
    int weaponCount_ = 10;
    int characterCount_ = 11;
    std::string playerName_ = "You"; // from the last login
    std::string playerCountry_;
    // Read by the rooms, which may outlive the stand-in; false once it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine::services
