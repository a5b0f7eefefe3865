/*
 * Connects the services to the world's frame phases. install adds hooks that run due work, submit
 * the overlay and handle a reset; the reset empties each service holder, then the shared queue and
 * overlay.
 */
#include "platform/services/services_module.h"

#include "platform/core/world.h"
#include "platform/services/ads_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/connectivity_service.h"
#include "platform/services/game_services.h"
#include "platform/services/offer_service.h"
#include "platform/services/online_service.h"
#include "platform/services/push_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_overlay.h"
#include "platform/services/service_scheduler.h"
#include "platform/services/social_service.h"

namespace engine::services {

void registerTypes(TypeRegistry&) {}

void resetToStandIns() {
    // Null holders make their stand-ins afresh on next use, reading the settings of that time.
    setAds(nullptr);
    setSocial(nullptr);
    setAnalytics(nullptr);
    setRemoteConfig(nullptr);
    setGameServices(nullptr);
    setPush(nullptr);
    setOnlineService(nullptr);
    setOfferService(nullptr);
    setConnectivity(nullptr);
    // Queue and overlay are cleared after the services, so whatever a service leaves there while
    // being torn down goes too.
    ServiceScheduler::clear();
    ServiceOverlay::clear();
}

void install() {
    // A second install would add the hooks again, and each frame would then submit the overlay
    // twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::get().addHook(FramePhase::AfterRoutines, [] { ServiceScheduler::runDue(); });
    World::get().addHook(FramePhase::Animation, [] { ServiceOverlay::submitDrawing(); });
    World::get().addHook(FramePhase::Reset, [] { resetToStandIns(); });
}

} // namespace engine::services
