#pragma once
// A package of coins and play items: always offered; granting it adds the coins and each item
// count above 0 to its stock.
#include "shop/shop_package_interface.h"

class CoinAndItemsPackage : public ShopPackageInterface {
public:
    int coins = 0;
    int healthItems = 0;
    int superdamageItems = 0;
    int shieldItem = 0;
    int freezeItem = 0;

    bool isAvailableToBuy() override { return true; }
    void buyPackage() override;

    static void reflect(engine::TypeBuilder<CoinAndItemsPackage>& t);
};
