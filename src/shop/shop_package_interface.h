#pragma once
// The data asset of one item package ("script_" + the package's resource name): whether it can
// still be taken, its sale today and how it is granted. The package kinds come with the item
// packages; until then no asset exists and no package is on sale.
#include "platform/assets/data_asset.h"

#include <string>

class ShopPackageInterface : public engine::DataAsset {
public:
    /// Whether the package may receive a daily sale.
    bool hasSale = true;

    virtual std::string oldPrice() { return {}; }
    virtual std::string newPrice() { return {}; }
    /// The sale in percent today; 0 and 100 mean none.
    virtual int sale() { return 0; }
    virtual bool isAvailableToBuy() { return false; }
    /// Grants the package's contents.
    virtual void buyPackage() {}
};
