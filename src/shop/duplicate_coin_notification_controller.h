#pragma once
// The double-coin offer ("Duplicate Coin Notification"): the coin pack the outside offer service
// named, with twice its coins, once per calendar day. The popup is made for each showing and
// destroys its object once it is disabled.
#include "foundation/interface/popup.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <string>

class DuplicateCoinNotificationController : public engine::Component {
public:
    /// The coin-pack row.
    int PackageID = 0;
    engine::Ref<engine::Text> CoinText;
    engine::Ref<engine::Text> BonusText;
    engine::Ref<Popup> popup;
    /// The day ("dd/MM/yyyy") the offer was last bought.
    static inline const std::string DuplicateCoinKey = "DuplicateCoin";
    static constexpr const char* kTemplate = "Duplicate Coin Notification";

    /// Not bought today, and the service named a pack.
    static bool isNotificationAvailable();
    /// A new popup for the named pack (a number past the table shows the last pack); null
    /// (logged) when there is no pack or the popup cannot be made.
    static DuplicateCoinNotificationController* ShowNotification();

    /// Grants twice the pack's coins and closes the offer for today.
    void Buy();

    void start() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<DuplicateCoinNotificationController>& t);

private:
    /// The pack's coins; 0 (logged) when `PackageID` names no pack.
    int packCoins() const;
};
