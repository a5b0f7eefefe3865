#pragma once
// The online game service as the game reaches it. For now only its status gate and connection
// set-up; the pairing, chat and top-player requests join this interface with the online mode.
// Callbacks run on the main thread. A local stand-in serves by default.
#include <functional>
#include <memory>

namespace engine::services {

class OnlineService {
public:
    virtual ~OnlineService() = default;
    /// Answers the server status: 1 open, anything else closed.
    virtual void requestServerStatus(std::function<void(int status)> onStatus) = 0;
    /// Sets up the connection to the service; `onConnected` only on success.
    virtual void connect(std::function<void()> onConnected) = 0;
};

OnlineService& onlineService();
void setOnlineService(std::unique_ptr<OnlineService> service);

} // namespace engine::services
