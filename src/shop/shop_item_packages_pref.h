#pragma once
// The catalogue of the nine item packages: names, texts, pictures, the preview templates the
// sale popup shows for each and the data asset that knows each package's contents. The rows
// here are what the sale popups need; the package rows of the shop come with the item packages.
#include "platform/core/ref.h"
#include "shop/shop_package_interface.h"

#include <string>
#include <vector>

class ShopItemPackagesPref {
public:
    ShopItemPackagesPref() = delete;

    struct ItemPackageInfo {
        std::string resourceName;
        std::string title;
        std::string description;
        /// Templates the sale popup clones, in order, for this package.
        std::vector<std::string> salePopupItems;

        /// The asset "script_" + resourceName (the resources keep it for the run); null while
        /// it does not exist.
        ShopPackageInterface* script();
    };

    /// The catalogue by package id, built on first use.
    static std::vector<ItemPackageInfo>& packages();
};
