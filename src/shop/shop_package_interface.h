#pragma once
// An item package's data asset ("script_" + the package's resource name): whether the package
// may be taken, what it grants, and its offer's labels and sale. Two kinds exist, WeaponsPackage
// and CoinAndItemsPackage; the asset's "type" picks the kind.
#include "platform/assets/data_asset.h"
#include "platform/core/type_registry.h"
#include "shop/shop_package_function.h"

#include <string>

class ShopPackageInterface : public engine::DataAsset {
public:
    /// Whether the package may receive a daily sale.
    bool hasSale = true;
    /// The package id (position in the catalogue).
    int itemID = 0;

    /// The price labels of the package's offer: the base price, and the price today.
    virtual std::string oldPrice();
    virtual std::string newPrice();
    /// The package's sale today in percent (0: none).
    virtual int sale();
    virtual bool isAvailableToBuy() = 0;
    virtual void buyPackage() = 0;
    /// The package's sale record; null (logged) when itemID names no package.
    virtual ShopPackageFunction::ShopPackageInfo* globalInfo();

    /// On sale: a sale neither 0 nor 100.
    bool isOnSale() { return sale() != 0 && sale() != 100; }

    static void reflect(engine::TypeBuilder<ShopPackageInterface>& t);
};
