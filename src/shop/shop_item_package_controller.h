#pragma once
// A package row (start screen, shop): shows an available package with its title, picture, sale
// badge and price label, hides itself once the package can no longer be taken, and grants the
// package when its buy button is pressed. It redraws when the offer service sends new prices;
// that handler is removed when the row goes.
#include "platform/core/core.h"
#include "platform/core/event.h"

class ShopItemPackageController : public engine::Component {
public:
    /// The package id, authored.
    int packageID = 0;
    /// Raised after each grant; listeners authored.
    engine::Event<> onBought;

    void UpdateView();
    void clickedBuy();

    void awake() override;
    void onEnable() override { UpdateView(); }
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<ShopItemPackageController>& t);

private:
    engine::Event<>::Token priceToken_ = 0;
    bool listening_ = false;
};
