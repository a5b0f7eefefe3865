#include "platform/services/connectivity_service.h"

#include "platform/services/connectivity_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<ConnectivityService>& holder() {
    static std::unique_ptr<ConnectivityService> service;
    return service;
}
} // namespace

ConnectivityService& connectivity() {
    auto& s = holder();
    if (!s) s = std::make_unique<ConnectivityStandIn>();
    return *s;
}

void setConnectivity(std::unique_ptr<ConnectivityService> service) { holder() = std::move(service); }

} // namespace engine::services
