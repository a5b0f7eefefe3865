#pragma once
// A chest row of the shop window: shows the chest's picture, price, coins and character chance
// each time it is shown, and buys the chest for diamonds, which opens it at once.
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>

class ShopChestItemController : public engine::Component {
public:
    /// The chest's table position, authored.
    int ChestID = 0;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::Text> RewardCoin;
    engine::Ref<engine::Text> RewardChampion;

    /// `value` in the shortest decimal form that reads back the same ("20", "12.5").
    static std::string shortest(float value);

    void ButtonClick();
    void onEnable() override;

    static void reflect(engine::TypeBuilder<ShopChestItemController>& t);
};
