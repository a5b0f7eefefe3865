/*
 * Stores the opened handler at start and hands it each notification through the scheduler, so the
 * handler runs from later frame work and not inside openNotification.
 */
#include "platform/services/push_stand_in.h"

#include "platform/core/log.h"
#include "platform/services/service_scheduler.h"

namespace engine::services {

// The queued action captures `this`, so it must be dropped before the object goes.
PushStandIn::~PushStandIn() { ServiceScheduler::cancel(this); }

void PushStandIn::start(const std::string& appId, OpenedHandler onOpened) {
    started_ = true;
    appId_ = appId;
    onOpened_ = std::move(onOpened);
    Log::info("Push stand-in started for " + (appId.empty() ? std::string("(no application id)") : appId));
}

void PushStandIn::openNotification(OpenedNotification notification) {
    if (!started_) {
        Log::warning("Push stand-in: a notification was opened before the start; dropped");
        return;
    }
    ServiceScheduler::after(this, 0.0, [this, n = std::move(notification)] {
        if (onOpened_) onOpened_(n);
    });
}

} // namespace engine::services
