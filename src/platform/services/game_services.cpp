#include "platform/services/game_services.h"

#include "platform/services/game_services_stand_in.h"

namespace engine::services {
namespace {
std::unique_ptr<GameServices>& holder() {
    static std::unique_ptr<GameServices> service;
    return service;
}
} // namespace

GameServices& gameServices() {
    auto& s = holder();
    if (!s) s = std::make_unique<GameServicesStandIn>();
    return *s;
}

void setGameServices(std::unique_ptr<GameServices> service) { holder() = std::move(service); }

} // namespace engine::services
