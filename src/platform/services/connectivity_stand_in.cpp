/*
 * Answers online probes from settings, through a scheduler timer for each probe.
 */
#include "platform/services/connectivity_stand_in.h"

#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/service_scheduler.h"

#include <cmath>
#include <string>

namespace engine::services {

ConnectivityStandIn::ConnectivityStandIn() {
    online_ = ProjectSettings::getBool("services.connectivity.online", true);
    const double s = ProjectSettings::getNumber("services.connectivity.answerSeconds", 0.2);
    // Zero is a valid delay; otherwise the member's default stays.
    if (std::isfinite(s) && s >= 0) answerSeconds_ = s;
    else Log::warning("Setting services.connectivity.answerSeconds is not a duration; using 0.2");
}

// Probes still waiting are dropped without an answer.
ConnectivityStandIn::~ConnectivityStandIn() { ServiceScheduler::cancel(this); }

void ConnectivityStandIn::probe(std::function<void(bool online)> answer) {
    ++probes_;
    // Copied now, so a later setOnline does not change the answer to a probe already under way.
    const bool online = online_;
    ServiceScheduler::after(this, answerSeconds_, [answer = std::move(answer), online] {
        if (answer) answer(online);
    });
}

} // namespace engine::services
