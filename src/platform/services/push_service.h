#pragma once
// The push-notification platform as the game reaches it:
//   push().startInit(appId).handleNotificationOpened(onOpened).endInit();
//   push().setInFocusDisplay(PushService::InFocusDisplay::Notification);
// A local stand-in serves by default; it never receives a notification unless a test opens one.
#include <functional>
#include <memory>
#include <string>

namespace engine::services {

class PushService {
public:
    enum class InFocusDisplay { None, InAppAlert, Notification };
    /// The payload of an opened notification: its id and its JSON data as text.
    struct OpenedNotification {
        std::string id;
        std::string data;
    };
    using OpenedHandler = std::function<void(const OpenedNotification&)>;

    /// Collects the start options until endInit() hands them to the service.
    class Builder {
    public:
        Builder(PushService& service, std::string appId) : service_(service), appId_(std::move(appId)) {}
        Builder& handleNotificationOpened(OpenedHandler handler) {
            handler_ = std::move(handler);
            return *this;
        }
        void endInit() { service_.start(appId_, std::move(handler_)); }

    private:
        PushService& service_;
        std::string appId_;
        OpenedHandler handler_;
    };

    virtual ~PushService() = default;
    Builder startInit(const std::string& appId) { return Builder(*this, appId); }
    virtual void setInFocusDisplay(InFocusDisplay mode) = 0;

protected:
    virtual void start(const std::string& appId, OpenedHandler onOpened) = 0;
};

PushService& push();
void setPush(std::unique_ptr<PushService> service);

} // namespace engine::services
