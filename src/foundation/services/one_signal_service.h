#pragma once
// Starts the push-notification platform before its first frame, with the application id of
// "services.push.appId", and shows notifications while the game is in front. Opened
// notifications do nothing in this game. It sits in the first scene and lives for the whole run;
// a copy in a later scene removes itself, so the platform is started once.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class OneSignalService : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<OneSignalService>& t);
    /// The live service component; empty when none.
    static OneSignalService* Instance() { return instance_.get(); }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    static inline engine::Ref<OneSignalService> instance_;
};
