#include "platform/services/online_service.h"

#include "platform/services/online_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<OnlineService>& holder() {
    static std::unique_ptr<OnlineService> service;
    return service;
}
} // namespace

OnlineService& onlineService() {
    auto& s = holder();
    if (!s) s = std::make_unique<OnlineStandIn>();
    return *s;
}

void setOnlineService(std::unique_ptr<OnlineService> service) { holder() = std::move(service); }

} // namespace engine::services
