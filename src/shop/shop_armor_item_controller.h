#pragma once
// One row of the shop's characters tab: the character's name, animated preview, skill text,
// shown health and prices; buy it for coins or diamonds, unlock it by rewarded videos, try it
// in a trial game after a video, or equip it once owned. A row's table position is its sibling
// index among the rows, so the rows stand in table order. Granting or equipping marks the
// containing shop window changed, so closing the window reloads the scene with the new
// character.
//
// A character is sold for coins when its coin price is above 0, else for diamonds when its
// diamond price is above 0; one with neither is had by videos alone (or not at all).
#include "platform/core/core.h"
#include "platform/ui/text.h"
#include "wallet/shop_armor_list.h"

class CountdownController;
class ShopCharacterAnimationImageController;

class ShopArmorItemController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    engine::Ref<engine::Text> title;
    /// Where the row's preview is created.
    engine::Ref<engine::RectTransform> AnimationImage;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> DiamondPrice;
    engine::Ref<engine::Text> Skill;
    engine::Ref<engine::Text> healthPercentage;
    engine::Ref<engine::Transform> infoGroup;
    /// Hidden when the row is created; nothing else uses it.
    engine::Ref<CountdownController> countdownPrefab;
    engine::Ref<engine::Text> videoAdsCount;
    engine::Ref<engine::RectTransform> buyButton;
    engine::Ref<engine::RectTransform> buyAdsButton;
    engine::Ref<engine::RectTransform> buyDiamondButton;
    engine::Ref<engine::Transform> trialButton;
    engine::Ref<engine::Transform> equipButton;
    engine::Ref<engine::Transform> usingButton;
    engine::Ref<engine::RectTransform> _rectTransform;
    /// The preview made for the row.
    engine::Ref<ShopCharacterAnimationImageController> AnimationImageController;

    /// The row's own rectangle, cached.
    engine::RectTransform* rectTransform();
    /// The row's table position (its sibling index).
    int position() const;
    /// The row's character; null (logged) when the position names no row of the table.
    ShopArmorList::Armor* armor() const;

    /// Redraws the row from the catalogue and the stored ownership.
    void UpdateUI();
    /// UpdateUI on every active character row of the scene.
    static void UpdateUIAll();
    /// Buys the character for coins; unaffordable: only the coin counters shake.
    void buy();
    /// Buys it for diamonds; unaffordable: only the diamond counters shake. A character without
    /// a diamond price is not sold for diamonds.
    void BuyDiamond();
    /// A rewarded video towards the character; the last one it needs grants it.
    void BuyVideoAds();
    /// After a rewarded video, the trial game with this character.
    void trailButtonClicked();
    /// Equips the owned character.
    void equip();
    /// Grants and equips `armorInfo`: the common end of every way to obtain a character.
    void BuyWeapon(ShopArmorList::Armor& armorInfo);

    void awake() override;
    void onEnable() override;

    static void reflect(engine::TypeBuilder<ShopArmorItemController>& t);

private:
    void placeBuyButtons(const ShopArmorList::Armor& c);
};
