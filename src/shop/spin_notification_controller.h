#pragma once
// The notice that a free spin of the prize wheel is due. It shows at most once per wait: once
// shown, later calls do nothing until a free spin starts a new wait. The popup template
// "Spin Notification" comes with the prize wheel; until then showing it only says so in the log
// (and still counts as shown).
class SpinNotificationController {
public:
    SpinNotificationController() = delete;

    /// A free spin is due.
    static bool isAvailable();
    /// Shows the notice unless it was shown in this wait or no free spin is due.
    static void show();
};
