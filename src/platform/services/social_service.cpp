/*
 * Keeps the current social service in an unlocked holder, filled on first use; setSocial destroys
 * the old service, which ends references to it.
 */
#include "platform/services/social_service.h"

#include "platform/services/social_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<SocialService>& holder() {
    static std::unique_ptr<SocialService> service;
    return service;
}
} // namespace

SocialService& social() {
    auto& s = holder();
    if (!s) s = std::make_unique<SocialStandIn>();
    return *s;
}

void setSocial(std::unique_ptr<SocialService> service) { holder() = std::move(service); }

} // namespace engine::services
