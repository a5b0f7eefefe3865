#pragma once
// A diamond-pack row: shows the pack's diamonds and bonus each time it is shown, and grants the
// pack (diamonds and bonus together) when its button is pressed.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class ShopDiamondItemController : public engine::Component {
public:
    /// The pack's position, authored.
    int ItemID = 0;
    engine::Ref<engine::Text> DiamondNumber;
    engine::Ref<engine::Text> FreeDiamondNumber;

    void ButtonClick();
    void onEnable() override;

    static void reflect(engine::TypeBuilder<ShopDiamondItemController>& t);
};
