#include "platform/services/analytics_service.h"

#include "platform/services/analytics_stand_in.h"

#include <mutex>
#include <utility>

namespace engine::services {
namespace {
// Worker threads reach analytics too (the SDK's start-up completes there), so the holder is locked.
std::mutex holderMutex;
std::unique_ptr<AnalyticsService>& holder() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
} // namespace

AnalyticsService& analytics() {
    std::lock_guard lock(holderMutex);
    auto& s = holder();
    if (!s) s = std::make_unique<AnalyticsStandIn>();
    return *s;
}

void setAnalytics(std::unique_ptr<AnalyticsService> service) {
    std::unique_ptr<AnalyticsService> old;
    {
        std::lock_guard lock(holderMutex);
        old = std::exchange(holder(), std::move(service));
    }
}

} // namespace engine::services
