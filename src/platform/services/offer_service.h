#pragma once
// The outside offer service (sales, prices, offer order) as the game reaches it: each hook
// keeps one callback, a later registration replacing the earlier one, and returns at once; the
// service answers, on the main thread, whenever it has something, or never. Answers are JSON
// values that the game turns into its own records. A local stand-in serves by default.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine::services {

class OfferService {
public:
    // The hooks the game registers.
    static constexpr const char* HookSale = "sale";                         // array of ints
    static constexpr const char* HookSaleIOS = "saleIOS";                   // array of {sale, saled_price}
    static constexpr const char* HookX2Coin = "x2Coin";                     // int
    static constexpr const char* HookStartScreenQueue = "startScreenQueue"; // array of ints
    static constexpr const char* HookShopCoinValue = "shopCoinValue";       // object
    static constexpr const char* HookShopPackageValue = "shopPackageValue"; // array of floats
    static constexpr const char* HookShopArmorValue = "shopArmorValue";     // array of objects

    using Answer = std::function<void(const nlohmann::json& value)>;
    virtual ~OfferService() = default;
    virtual void request(const std::string& hook, Answer answer) = 0;
};

OfferService& offerService();
void setOfferService(std::unique_ptr<OfferService> service);

} // namespace engine::services
