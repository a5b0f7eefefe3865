#include "platform/services/remote_config_service.h"

#include "platform/services/remote_config_stand_in.h"

#include <mutex>
#include <utility>

namespace engine::services {
namespace {
// Fetch completions call back in from worker threads, so the holder is locked.
std::mutex holderMutex;
std::unique_ptr<RemoteConfigService>& holder() {
    static std::unique_ptr<RemoteConfigService> service;
    return service;
}
} // namespace

RemoteConfigService& remoteConfig() {
    std::lock_guard lock(holderMutex);
    auto& s = holder();
    if (!s) s = std::make_unique<RemoteConfigStandIn>();
    return *s;
}

void setRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    std::unique_ptr<RemoteConfigService> old;
    {
        std::lock_guard lock(holderMutex);
        old = std::exchange(holder(), std::move(service));
    }
    // `old` goes here, outside the lock: a stand-in waits for its worker, whose callback may
    // itself ask for remoteConfig().
}

} // namespace engine::services
