#pragma once
// The gift button: a countdown to the next gift, or the "ready" mark once it can be collected;
// neither after the day's last gift. Pressing it opens the gift popup.
#include "modes/countdown_controller.h"
#include "platform/core/core.h"

class OnlineGiftButtonController : public engine::Component {
public:
    engine::Ref<CountdownController> countdownPrefab;
    engine::Ref<engine::Transform> mark;
    engine::Ref<CountdownController> countdown;

    void UpdateUI();
    void showOnlineGift();

    void awake() override;
    void start() override;

    static void reflect(engine::TypeBuilder<OnlineGiftButtonController>& t);

private:
    /// The clone's object: it outlives its countdown, which removes itself at zero.
    engine::Ref<engine::GameObject> countdownObject_;
};
