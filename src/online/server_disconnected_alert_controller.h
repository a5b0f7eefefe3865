#pragma once
// The notice that the online service is closed for maintenance (template "Server Disconnected
// Alert"), opened by the start screen's online button. It destroys itself once hidden.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class Popup;

class ServerDisconnectedAlertController : public engine::Component {
public:
    static constexpr const char* kTemplate = "Server Disconnected Alert";

    float time = 0.0f;
    engine::Ref<engine::Text> Description;
    engine::Ref<Popup> popup;

    /// A new notice on the top-most canvas; null (logged) without canvas or template.
    static ServerDisconnectedAlertController* ShowPopup();
    void ButtonClicked();

    void start() override;
    void onDisable() override;
    static void reflect(engine::TypeBuilder<ServerDisconnectedAlertController>& t);
};
