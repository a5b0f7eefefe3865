#pragma once
// The package store's prices and sales. For now only the sale record that the outside offer
// service's second sale hook carries; the store itself joins with the item packages.

/// One package's sale as that hook sends it: the sale in percent and the price on sale. Declared
/// outside the class so that code which only passes sale records along can forward-declare it.
struct PackageSaleInformationIOS {
    int sale = 0;
    float saled_price = 0.0f;
};

class ShopPackageFunction {
public:
    ShopPackageFunction() = delete;

    using SaleInformationIOS = PackageSaleInformationIOS;
};
