#pragma once
// The online game service's login entry (nothing in the game calls it yet): signs the player in
// with their record as JSON by field name; the success callback runs on the main thread unless
// the by-reference release action, which the entry sets, ran first or the receiver is gone.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Component;
}

class FOnLogin {
public:
    FOnLogin() = delete;

    struct PlayerInformation {
        std::string countryCode;
        std::string name;
        std::int32_t weaponID = 0;
        std::int32_t hatID = 0;
        std::int32_t winRate = 0;
        std::int32_t winStreak = 0;
    };
    struct LoginSuccess {};

    static void Login(engine::Component* receiver, const PlayerInformation& info,
                      std::function<void(LoginSuccess)> onSuccess, std::function<void()>& release);
};

void to_json(nlohmann::json& j, const FOnLogin::PlayerInformation& v);
