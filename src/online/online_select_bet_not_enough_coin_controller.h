#pragma once
// The play-mode scene's popup telling the player a bet is not affordable, with a way to the
// shop's coin packs.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class Popup;
class ShopCoinController;

class OnlineSelectBetNotEnoughCoinController : public engine::Component {
public:
    engine::Ref<engine::Text> Description;
    engine::Ref<Popup> popup;
    engine::Ref<ShopCoinController> shopCoin;

    /// The bet of a choice: 1000 for index 0, 5000 for any other.
    static int betOf(int index) { return index == 0 ? 1000 : 5000; }

    void show(int index);
    void showShopCoin();

    static void reflect(engine::TypeBuilder<OnlineSelectBetNotEnoughCoinController>& t);
};
