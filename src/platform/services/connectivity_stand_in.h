#pragma once
// The local connectivity stand-in: answers every probe after "services.connectivity.answerSeconds"
// of real time (default 0.2) with "services.connectivity.online" (default true), like a public
// page that answers, or does not, on a network the stand-ins play. Tests set both directly.
#include "platform/services/connectivity_service.h"

namespace engine::services {

class ConnectivityStandIn : public ConnectivityService {
public:
    ConnectivityStandIn();
    ~ConnectivityStandIn() override;

    void probe(std::function<void(bool online)> answer) override;

    void setOnline(bool online) { online_ = online; }
    void setAnswerSeconds(double s) { answerSeconds_ = s; }
    int probes() const { return probes_; }

private:
    bool online_ = true;
    double answerSeconds_ = 0.2;
    int probes_ = 0;
};

} // namespace engine::services
