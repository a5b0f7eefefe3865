/*
 * Answers a package asset's sale and price questions from the record that its itemID selects.
 * globalInfo makes the lookup, and the readers fall back to 0, an empty text or "Get" when it
 * finds none.
 */
#include "shop/shop_package_interface.h"

#include "platform/core/log.h"

#include <cstdio>

namespace {
// No store takes payment in this game: a package without a price value reads "Get".
std::string priceLabel(float value, const char* none) {
    // Written as a negation so that NaN also takes the fallback, along with zero and negative
    // values. A value of 12.5 reads "$12.50".
    if (!(value > 0.0f)) return none;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%.2f", static_cast<double>(value));
    return buffer;
}
} // namespace

// The pointer refers into the shared records and is not the caller's to delete. The first call may
// build those records and send the service requests.
ShopPackageFunction::ShopPackageInfo* ShopPackageInterface::globalInfo() {
    auto& records = ShopPackageFunction::packagesInfo();
    if (itemID < 0 || itemID >= static_cast<int>(records.size())) {
        engine::Log::error("Package asset '" + name() + "' names package " + std::to_string(itemID) +
                           ", which does not exist");
        return nullptr;
    }
    return &records[static_cast<size_t>(itemID)];
}

int ShopPackageInterface::sale() {
    ShopPackageFunction::ShopPackageInfo* info = globalInfo();
    return info ? info->sale.getValue() : 0;
}

std::string ShopPackageInterface::oldPrice() {
    ShopPackageFunction::ShopPackageInfo* info = globalInfo();
    return info ? priceLabel(info->oldPrice, "") : std::string();
}

std::string ShopPackageInterface::newPrice() {
    ShopPackageFunction::ShopPackageInfo* info = globalInfo();
    return info ? priceLabel(info->newPrice.getValue(), "Get") : std::string("Get");
}

void ShopPackageInterface::reflect(engine::TypeBuilder<ShopPackageInterface>& t) {
    t.base<engine::DataAsset>();
    t.field("hasSale", &ShopPackageInterface::hasSale);
    t.field("itemID", &ShopPackageInterface::itemID);
}
