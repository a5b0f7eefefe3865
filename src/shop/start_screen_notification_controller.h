#pragma once
// The offer rotator of the start screen: each start screen may show one offer from the queue the
// outside offer service sends. The rotator and its offers come with the shop; until then both
// calls only say so in the log.
class StartScreenNotificationController {
public:
    StartScreenNotificationController() = delete;

    /// Asks the offer service for the queue (once per run).
    static void InitNotification();
    /// Shows the next offer of the queue.
    static void ShowNotification();
};
