/*
 * Turns the player's record into JSON, passes it to the online game service with a guarded success
 * callback, and gives the caller the service's handle for dropping the answer.
 */
#include "online/f_on_login.h"

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/online_service.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& j, const FOnLogin::PlayerInformation& v) {
    j = nlohmann::json{{"countryCode", v.countryCode}, {"name", v.name},
                       {"weaponID", v.weaponID},       {"hatID", v.hatID},
                       {"winRate", v.winRate},         {"winStreak", v.winStreak}};
}

void FOnLogin::Login(engine::Component* receiver, const PlayerInformation& info,
                     std::function<void(LoginSuccess)> onSuccess, std::function<void()>& release) {
    engine::Ref<engine::Component> receiverRef(receiver);
    // A null receiver and one destroyed since both make the Ref test false. This flag tells them
    // apart: when null was passed, the callback runs without a lifetime check.
    const bool hadReceiver = receiver != nullptr;
    auto handle = engine::services::onlineService().login(nlohmann::json(info),
                                                          [receiverRef, hadReceiver, onSuccess = std::move(onSuccess)] {
                                                              if (hadReceiver && !receiverRef) return;
                                                              if (onSuccess) onSuccess(LoginSuccess{});
                                                          });
    // An empty handle leaves whatever action the caller already had in release.
    if (handle) release = std::move(handle);
}
