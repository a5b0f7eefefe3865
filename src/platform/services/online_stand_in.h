#pragma once
// The local online-service stand-in, a placeholder until the online mode brings its requests:
// it answers the status with "services.online.status" (default 1, open) and reports the
// connection made, each after "services.online.latencySeconds" of real time (default 0.2).
#include "platform/services/online_service.h"

namespace engine::services {

class OnlineStandIn : public OnlineService {
public:
    OnlineStandIn();
    ~OnlineStandIn() override;
    void requestServerStatus(std::function<void(int status)> onStatus) override;
    void connect(std::function<void()> onConnected) override;
    void setStatus(int status) { status_ = status; }

private:
    int status_ = 1;
    double latencySeconds_ = 0.2;
};

} // namespace engine::services
