#pragma once
// The double-coin offer of the sale popups. The start screen warms it up at each start; the
// offer comes with the sale popups, and until then the call does nothing.
class DuplicateCoinNotificationPref {
public:
    DuplicateCoinNotificationPref() = delete;

    /// Asks the offer service for today's double-coin package.
    static void getDuplicatePackage() {}
};
