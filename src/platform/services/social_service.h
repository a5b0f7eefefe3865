#pragma once
// The social platform as the game reaches it: initialise once (with an init-complete callback
// and a callback told when the game is hidden behind the platform's screens, true = hidden),
// then activate the application. A local stand-in serves by default.
#include <functional>
#include <memory>

namespace engine::services {

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool isInitialized() const = 0;
    virtual void init(std::function<void()> onInitComplete, std::function<void(bool hidden)> onHideApplication) = 0;
    virtual void activateApp() = 0;
};

SocialService& social();
void setSocial(std::unique_ptr<SocialService> service);

} // namespace engine::services
