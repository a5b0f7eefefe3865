#pragma once
// The character offer ("Buy Armor Notification"): one character the player does not own, for
// coins, diamonds or a number of rewarded videos. It opens for a character on sale from the
// today's-sale button; the other ways in (any not-owned character, the affordable-character
// offer every fifth affordability test) have no caller in the game yet.
//
// Once a buy granted the character every buy button does nothing. A refused coin or diamond
// buy shakes the counters and leaves the popup open. The popup is made for one showing and
// destroys its object once it is disabled.
#include "foundation/interface/popup.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"
#include "wallet/shop_armor_list.h"

class BuyArmorNotificationController : public engine::Component {
public:
    /// The character offered, set right after the popup is made.
    ShopArmorList::Armor Armor;
    engine::Ref<Popup> popup;
    engine::Ref<engine::Transform> AnimationImage;
    engine::Ref<engine::Text> TitleDescription;
    engine::Ref<engine::Text> HealthText;
    engine::Ref<engine::Text> SkillText;
    engine::Ref<engine::Text> CoinText;
    engine::Ref<engine::Text> DiamondText;
    engine::Ref<engine::Text> VideoAdsText;
    engine::Ref<engine::Transform> CoinButton;
    engine::Ref<engine::Transform> DiamondButton;
    engine::Ref<engine::Transform> VideoAdsButton;
    bool BuyCompleted = false;

    /// Affordability tests before the affordable-character offer opens.
    static constexpr int ShowNotificationCount = 5;
    static constexpr const char* kTemplate = "Buy Armor Notification";

    static int GetNotificationLength();
    /// Some not-owned character carries a sale value. Only the outside offer service could set
    /// one, and the character table keeps none, so this is false in this game.
    static bool isSaleNotification();
    static void ShowSaleNotification();
    static void ShowNotification();
    static bool IsNotificationAvailable();
    /// Counts an affordability test; every fifth one with an affordable character opens the
    /// offer for the dearest of them.
    static void ShowEnoughCoinNotification();
    static bool IsEnoughCoinNotificationAvailable();
    /// A new popup for the character at table position `index`; null (logged) when it cannot
    /// be made.
    static BuyArmorNotificationController* open(int index);

    void BuyCoin();
    void BuyDiamond();
    void BuyVideoAds();

    void start() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<BuyArmorNotificationController>& t);

private:
    void grant();
    void showVideoProgress();
    /// Table positions of not-owned characters on sale.
    static std::vector<int> saleCandidates();
    /// Opens the offer for one of `candidates` picked at random and clears the test count.
    static void openPicked(const std::vector<int>& candidates);
    /// Table positions of not-owned characters with 0 < price <= balance.
    static std::vector<int> affordable();
};
