#include "platform/services/online_stand_in.h"

#include "platform/core/project_settings.h"
#include "platform/services/service_scheduler.h"

#include <cmath>

namespace engine::services {

OnlineStandIn::OnlineStandIn() {
    status_ = static_cast<int>(ProjectSettings::getNumber("services.online.status", 1));
    double s = ProjectSettings::getNumber("services.online.latencySeconds", 0.2);
    latencySeconds_ = std::isfinite(s) && s >= 0 ? s : 0.2;
}

OnlineStandIn::~OnlineStandIn() { ServiceScheduler::cancel(this); }

void OnlineStandIn::requestServerStatus(std::function<void(int)> onStatus) {
    ServiceScheduler::after(this, latencySeconds_, [this, onStatus = std::move(onStatus)] {
        if (onStatus) onStatus(status_);
    });
}

void OnlineStandIn::connect(std::function<void()> onConnected) {
    ServiceScheduler::after(this, latencySeconds_, [onConnected = std::move(onConnected)] {
        if (onConnected) onConnected();
    });
}

} // namespace engine::services
