/*
 * Keeps the packages' prices and discounts in the preference store and refreshes them from the
 * offer service's answers. The first packagesInfo() call builds the records from stored values and
 * then sends the requests. onPrices stores the base prices and reapplies the raw discounts, so
 * that newPrice follows. onSale turns its answer into discounts, which UpdatePackagePreference
 * deals out at random. Both paths end in setSale, which keeps rawSale, sale and newPrice in step.
 */
#include "shop/shop_package_function.h"

#include "foundation/facade/global_function.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"
#include "shop/shop_item_packages_pref.h"
#include "shop/shop_package_interface.h"
#include "wallet/global_coin_function.h"

#include <algorithm>
#include <cmath>

using engine::Log;
using engine::PreferenceStore;

// Members are initialised in declaration order and key is declared last, so k is still whole when
// the other keys are made from it. Moving key up in the class would leave them a moved-from
// string.
ShopPackageFunction::ShopPackageInfo::ShopPackageInfo(std::string k, float price)
    : sale(k + "sale", 0), rawSale(k + "raw sale", 0), oldPrice(price), newPrice(k + "newPrice", price),
      key(std::move(k)) {
    const std::string today = engine::Clock::todayText();
    // setSale writes the same day text, so a restart on the same day keeps the discount and a
    // later day starts from 0.
    if (PreferenceStore::getString(key + "saletoday", "") != today) {
        PreferenceStore::setString(key + "saletoday", today);
        sale.setValue(0);
        rawSale.setValue(0);
    }
    // The price argument is only the fallback; a stored base price wins.
    oldPrice = PreferenceStore::getFloat(key + "price", price);
}

// newPrice is left alone here, so a caller must follow with setSale, as onPrices does.
void ShopPackageFunction::ShopPackageInfo::setPrice(float price) {
    PreferenceStore::setFloat(key + "price", price);
    PreferenceStore::save();
    oldPrice = price;
}

void ShopPackageFunction::ShopPackageInfo::setSale(int value) {
    const int v = std::clamp(value, 0, 100);
    rawSale.setValue(v);
    PreferenceStore::setString(key + "saletoday", engine::Clock::todayText());
    PreferenceStore::save();
    // Both ends count as no sale, as in isHasSale, and put the package back at its full price.
    if (v == 0 || v == 100) {
        sale.setValue(v);
        newPrice.setValue(oldPrice);
        return;
    }
    // The price is cut by the discount and the badge shows it in steps of 5, never as 0 or 100
    // (which would read as no sale).
    const int shown = std::clamp(static_cast<int>(std::lround(v / 5.0)) * 5, 5, 95);
    // For example 33 / 5 = 6.6 rounds to 7 and shows 35; 2 would round to 0 and is raised to 5; 98
    // would give 100 and is held at 95. The price is cut by the shown value, so an oldPrice of 10
    // with 35 becomes 6.5, while rawSale keeps 33.
    sale.setValue(shown);
    newPrice.setValue(oldPrice * static_cast<float>(100 - shown) / 100.0f);
}

const OrderPreference& ShopPackageFunction::todayOrder() {
    static const OrderPreference order([] { return engine::Clock::todayText(); }, "packageInfoToday");
    return order;
}

bool ShopPackageFunction::isHasSale() {
    for (const ShopPackageInfo& info : packagesInfo()) {
        const int s = info.sale.getValue();
        if (s != 0 && s != 100) return true;
    }
    return false;
}

std::vector<ShopPackageFunction::ShopPackageInfo>& ShopPackageFunction::packagesInfo() {
    // The optional is filled before isHasSale and the answers call back into this function;
    // otherwise each of them would start building again.
    if (!_packagesInfo) {
        _packagesInfo.emplace();
        _packagesInfo->reserve(kPackages);
        for (int i = 0; i < kPackages; ++i) _packagesInfo->emplace_back("PackageItem" + std::to_string(i), 0.0f);
        GlobalCoinFunction::requestShopPackageValue([](std::vector<float> prices) { onPrices(prices); });
        if (todayOrder().hasNew() || !isHasSale()) GlobalFunction::requestSale([](std::vector<int> v) { onSale(v); });
    }
    return *_packagesInfo;
}

void ShopPackageFunction::onPrices(const std::vector<float>& prices) {
    std::vector<ShopPackageInfo>& records = packagesInfo();
    if (prices.size() != records.size()) {
        Log::error("Package prices refused: " + std::to_string(prices.size()) + " values for " +
                   std::to_string(records.size()) + " packages");
        return;
    }
    // The whole list is checked before the first price is stored, so a bad value at the end cannot
    // leave half the packages changed.
    for (float p : prices) {
        // NaN fails both comparisons, so it needs the isfinite test.
        if (!std::isfinite(p) || p < 0.0f || p > kMaxPrice) {
            Log::error("Package prices refused: a value out of range");
            return;
        }
    }
    for (size_t i = 0; i < records.size(); ++i) records[i].setPrice(prices[i]);
    // Runs after setPrice because setSale computes newPrice from oldPrice. It passes rawSale,
    // since passing the rounded sale would lose the exact value.
    for (ShopPackageInfo& r : records) r.setSale(r.rawSale.getValue());
    onPriceChanged.raise();
}

void ShopPackageFunction::onSale(const std::vector<int>& values) {
    Log::info("sdfsdfdfdsf");
    if (values.size() > static_cast<size_t>(kPackages)) {
        Log::error("Package sales refused: " + std::to_string(values.size()) + " values for " +
                   std::to_string(kPackages) + " packages");
        return;
    }
    std::vector<int> sales;
    for (int v : values) {
        if (v < 0 || v > 100) {
            Log::error("Package sales refused: the value " + std::to_string(v) + " is not a percentage");
            return;
        }
        // An answer of 70 becomes a discount of 30; 0 and 100 would become 100 and 0, which mean
        // no sale, and are dropped.
        const int s = 100 - v;
        if (s != 0 && s != 100) sales.push_back(s);
    }
    if (sales.empty()) {
        Log::info("No sale");
        return;
    }
    // Reached only with at least one usable discount; an answer without one changes no record.
    todayOrder().Renew();
    UpdatePackagePreference(sales);
}

void ShopPackageFunction::UpdatePackagePreference(const std::vector<int>& sales) {
    std::vector<ShopPackageInfo>& records = packagesInfo();
    std::vector<size_t> candidates;
    // Only packages with an asset that allows sales take part; the others keep their records
    // untouched.
    for (size_t i = 0; i < records.size(); ++i) {
        ShopPackageInterface* script = ShopItemPackagesPref::packageScript(static_cast<int>(i));
        if (script && script->hasSale) candidates.push_back(i);
    }
    for (int value : sales) {
        if (candidates.empty()) break;
        const size_t pick = static_cast<size_t>(engine::Random::range(0, static_cast<int>(candidates.size())));
        records[candidates[pick]].setSale(value);
        // Removing the pick keeps one package from getting two discounts. With three candidates
        // and two sales, one is left over and is set to 0 below; surplus sales are dropped.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    for (size_t i : candidates) records[i].setSale(0);
}

// Stored preferences stay, so the next packagesInfo() rebuilds from them. Pointers into the old
// records become invalid.
void ShopPackageFunction::resetForTests() {
    _packagesInfo.reset();
    onPriceChanged.clear();
}
