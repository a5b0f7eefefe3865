#pragma once
// Starts the push-notification platform before its first frame, with the application id of
// "services.push.appId", and shows notifications while the game is in front. Opened
// notifications do nothing in this game.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class OneSignalService : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<OneSignalService>& t);
    void start() override;
};
