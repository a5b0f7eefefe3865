#include "platform/services/ads_service.h"

#include "platform/services/ads_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<AdsService>& holder() {
    static std::unique_ptr<AdsService> service;
    return service;
}
} // namespace

AdsService& ads() {
    auto& s = holder();
    if (!s) s = std::make_unique<AdsStandIn>();
    return *s;
}

void setAds(std::unique_ptr<AdsService> service) { holder() = std::move(service); }

} // namespace engine::services
