#pragma once
// The item packages' sale records: per package the discount shown today, which the outside
// offer service may set once a day (a list of sales through GlobalFunction::requestSale, and the
// packages' price values through GlobalCoinFunction::requestShopPackageValue), and which the
// first use of the records on a later day clears.
//
// What the service sends is checked before anything is used or stored: a price list needs one
// finite value from 0 to kMaxPrice per package, a sale list at most one value from 0 to 100 per
// package; any other list is refused whole (logged) and the records stay as they are.
//
// Main thread only; the records are built once per run.
#include "foundation/settings/game_float_preference.h"
#include "foundation/settings/game_integer_preference.h"
#include "foundation/settings/order_preference.h"
#include "platform/core/event.h"
#include "platform/core/static_resets.h"

#include <optional>
#include <string>
#include <vector>

/// One package's sale as the older sale hook sends it: the sale in percent and the price on
/// sale. Declared outside the class so that code which only passes sale records along can
/// forward-declare it.
struct PackageSaleInformationIOS {
    int sale = 0;
    float saled_price = 0.0f;
};

class ShopPackageFunction {
public:
    ShopPackageFunction() = delete;

    using SaleInformationIOS = PackageSaleInformationIOS;

    static constexpr int kPackages = 9;
    static constexpr float kMaxPrice = 1000.0f;

    /// One package's sale record, under keys that start with `key`.
    class ShopPackageInfo {
    public:
        ShopPackageInfo(std::string key, float price);

        /// The discount shown today, percent (0: none).
        GameIntegerPreference sale;
        /// The last value given to setSale.
        GameIntegerPreference rawSale;
        float oldPrice = 0.0f;
        GameFloatPreference newPrice;
        std::string key;

        /// Sets today's sale from a discount of `value` percent (clamped to 0..100).
        void setSale(int value);
        /// Stores the base price value and keeps it in oldPrice.
        void setPrice(float price);
    };

    /// Raised when new price values were taken; package rows redraw.
    static inline engine::Event<> onPriceChanged;

    /// The nine records; the first use builds them, clears yesterday's sales and asks the offer
    /// service for prices and (on a new day, or with nothing on sale) for sales.
    static std::vector<ShopPackageInfo>& packagesInfo();
    /// Gives each value of `sales` to a package chosen at random among those that may have a
    /// sale; every such package left over gets 0.
    static void UpdatePackagePreference(const std::vector<int>& sales);
    /// The offer service's sale answer: each value v becomes a discount of 100 - v.
    static void onSale(const std::vector<int>& values);
    /// The offer service's price answer, one value per package in table order.
    static void onPrices(const std::vector<float>& prices);
    /// Some package's sale is neither 0 nor 100.
    static bool isHasSale();

    static const OrderPreference& todayOrder();

    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);

private:
    static inline std::optional<std::vector<ShopPackageInfo>> _packagesInfo;
};
