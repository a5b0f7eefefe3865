#pragma once
// The end panel of a character trial: the tried character's preview and prices; buy it for
// coins, for diamonds or for rewarded videos and play the endless game wearing it, or close
// back to the shop's character tab. A character already owned plays at once.
#include "platform/core/core.h"
#include "platform/ui/text.h"
#include "wallet/shop_armor_list.h"

class TrialCharacterGameCompleteController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    engine::Ref<engine::RectTransform> CharacterAnimationImage;
    engine::Ref<engine::Transform> CoinPriceButton;
    engine::Ref<engine::Transform> DiamondPriceButton;
    engine::Ref<engine::Transform> VideoAdsButton;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> DiamondPrice;
    engine::Ref<engine::Text> VideoAds;

    /// Activates the panel.
    void show();
    /// The prices, the video progress and which buy buttons show.
    void UpdateUI();
    void buyCoin();
    /// A character without a diamond price is not sold for diamonds.
    void buyDiamond();
    /// A rewarded video towards the character; the last one it needs grants it.
    void BuyVideoAds();
    /// Back to the start screen, which reopens the shop on its character tab.
    void close();

    void start() override;

    static void reflect(engine::TypeBuilder<TrialCharacterGameCompleteController>& t);

private:
    /// Stores the purchase, equips the character and starts the endless game.
    static void BuyComplete(ShopArmorList::Armor& row);
};
