/*
 * Finishes init through the scheduler and counts activations from then on.
 */
#include "platform/services/social_stand_in.h"

#include "platform/core/log.h"
#include "platform/services/service_scheduler.h"

namespace engine::services {

// The queued init action uses `this`, so it must not outlive the object.
SocialStandIn::~SocialStandIn() { ServiceScheduler::cancel(this); }

void SocialStandIn::init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApplication) {
    onHide_ = std::move(onHideApplication);
    ServiceScheduler::after(this, 0.0, [this, done = std::move(onInitComplete)] {
        // Set before the callback runs, so the callback can call activateApp straight away.
        initialized_ = true;
        Log::info("Social stand-in initialised");
        if (done) done();
    });
}

void SocialStandIn::activateApp() {
    if (!initialized_) {
        Log::warning("Social stand-in: activateApp before init completed; ignored");
        return;
    }
    ++activations_;
    Log::info("Social stand-in: application activated");
}

} // namespace engine::services
