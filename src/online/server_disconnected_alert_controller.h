#pragma once
// The notice that the online service is down for maintenance. It comes with the online mode;
// until then showing it only says so in the log.
class ServerDisconnectedAlertController {
public:
    ServerDisconnectedAlertController() = delete;

    static void ShowPopup();
};
