#pragma once
// The question "is the game online?" as the game asks it before it offers a rewarded video:
//   connectivity().probe([](bool online) { ... });
// The answer always comes later on the main thread, never inside the call. A local stand-in
// serves by default (connectivity_stand_in.h); a game that has a probe address asks that host
// instead and never comes here.
#include <functional>
#include <memory>

namespace engine::services {

class ConnectivityService {
public:
    virtual ~ConnectivityService() = default;
    virtual void probe(std::function<void(bool online)> answer) = 0;
};

ConnectivityService& connectivity();
void setConnectivity(std::unique_ptr<ConnectivityService> service);

} // namespace engine::services
