#pragma once
// The local push stand-in: remembers what it was started with; a test may "open" a notification,
// which reaches the opened handler on the main thread in the next frame.
#include "platform/services/push_service.h"

namespace engine::services {

class PushStandIn : public PushService {
public:
    ~PushStandIn() override;
    void setInFocusDisplay(InFocusDisplay mode) override { inFocus_ = mode; }

    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }
    InFocusDisplay inFocusDisplay() const { return inFocus_; }
    void openNotification(OpenedNotification notification);

protected:
    void start(const std::string& appId, OpenedHandler onOpened) override;

private:
    bool started_ = false;
    std::string appId_;
    OpenedHandler onOpened_;
    InFocusDisplay inFocus_ = InFocusDisplay::InAppAlert;
};

} // namespace engine::services
