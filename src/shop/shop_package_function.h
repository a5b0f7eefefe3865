#pragma once
// The package store's prices and sales. For now only the sale record that the outside offer
// service's second sale hook carries and an empty package table; the store itself joins with
// the item packages.
#include <vector>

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

    /// One package of the store; its fields come with the item packages.
    struct ShopPackageInfo {};

    /// The package table, read by the start screen to build it early; empty until the packages
    /// are built.
    static const std::vector<ShopPackageInfo>& packagesInfo() {
        static const std::vector<ShopPackageInfo> table;
        return table;
    }
};
