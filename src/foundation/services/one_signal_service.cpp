/*
 * Keeps one push component across scenes: the first object to awake claims the shared instance,
 * and a later copy asks for its own destruction. The holder alone sets up the platform in start,
 * and onDestroy frees the slot only for the object that holds it.
 */
#include "foundation/services/one_signal_service.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/push_service.h"

void OneSignalService::reflect(engine::TypeBuilder<OneSignalService>&) {}

void OneSignalService::awake() {
    if (OneSignalService* live = instance_.get(); live && live != this) {
        engine::destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::keepAcrossScenes(gameObject());
}

void OneSignalService::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void OneSignalService::start() {
    // Keeps a refused copy from starting the platform again, even if its start runs before its
    // destruction.
    if (instance_.get() != this) return;
    using engine::services::PushService;
    const std::string appId = engine::ProjectSettings::getString("services.push.appId");
    if (appId.empty())
        engine::Log::warning("Setting services.push.appId is missing; push starts without an application id");
    engine::services::push()
        .startInit(appId)
        .handleNotificationOpened([](const PushService::OpenedNotification&) {})
        .endInit();
    engine::services::push().setInFocusDisplay(PushService::InFocusDisplay::Notification);
}
