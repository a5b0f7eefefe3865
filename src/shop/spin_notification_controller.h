#pragma once
// The notice that a free spin of the prize wheel is due (popup "Spin Notification"). It shows at
// most once per wait: once shown or closed, later calls do nothing until a free spin starts a
// new wait. Its button leads to the wheel.
#include "foundation/interface/popup.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

class SpinNotificationController : public engine::Component {
public:
    static constexpr const char* kTemplate = "Spin Notification";

    engine::Ref<Popup> popup;
    /// The button was pressed; it works once per popup.
    bool clicked = false;

    /// The popup made last; shown again while it exists.
    static inline engine::Ref<SpinNotificationController> spinNotification;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { spinNotification = nullptr; });

    /// A free spin is due.
    static bool isAvailable();
    /// Shows the notice unless it was shown in this wait or no free spin is due.
    static void show();

    /// Opens the wheel (once).
    void ButtonClicked();
    /// Hides the notice for the rest of this wait.
    void close();

    static void reflect(engine::TypeBuilder<SpinNotificationController>& t);
};
