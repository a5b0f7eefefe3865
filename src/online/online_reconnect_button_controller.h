#pragma once
// A reconnect button. Reconnecting is the online service's side, so Reconnect does nothing.
#include "platform/core/core.h"

class OnlineReconnectButtonController : public engine::Component {
public:
    void Reconnect() {}

    static void reflect(engine::TypeBuilder<OnlineReconnectButtonController>& t) {
        t.method("Reconnect", &OnlineReconnectButtonController::Reconnect);
    }
};
