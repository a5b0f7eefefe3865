#pragma once
// The reconnect popup of a match. Nothing in the game opens it yet; ShowPopup makes it on the
// top-most canvas.
#include "platform/core/core.h"

class OnlineGameplayReconnectController : public engine::Component {
public:
    static inline const std::string resourceName = "Reconnect Popup";

    /// The popup made from "Reconnect Popup"; null (logged) without a canvas or template.
    static engine::GameObject* ShowPopup();

    static void reflect(engine::TypeBuilder<OnlineGameplayReconnectController>&) {}
};
