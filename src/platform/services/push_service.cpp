/*
 * Keeps the one push service, creating a PushStandIn when none is set. setPush() destroys the
 * previous service, so references from push() must not be kept across it.
 */
#include "platform/services/push_service.h"

#include "platform/services/push_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<PushService>& holder() {
    static std::unique_ptr<PushService> service;
    return service;
}
} // namespace

PushService& push() {
    auto& s = holder();
    if (!s) s = std::make_unique<PushStandIn>();
    return *s;
}

void setPush(std::unique_ptr<PushService> service) { holder() = std::move(service); }

} // namespace engine::services
