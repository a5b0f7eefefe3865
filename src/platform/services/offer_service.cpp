/*
 * Keeps the program's one offer service in a function-local static and creates an OfferStandIn on
 * first use or after a null was set.
 */
#include "platform/services/offer_service.h"

#include "platform/services/offer_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<OfferService>& holder() {
    static std::unique_ptr<OfferService> service;
    return service;
}
} // namespace

OfferService& offerService() {
    auto& s = holder();
    if (!s) s = std::make_unique<OfferStandIn>();
    return *s;
}

void setOfferService(std::unique_ptr<OfferService> service) { holder() = std::move(service); }

} // namespace engine::services
