/*
 * Supplies shop values in two ways: fixed tables handed over inside the call, and requests to the
 * offer service whose answers arrive as JSON. For a request, the callback is kept in a static
 * slot, and the answer is parsed into a typed record before that callback sees it. The JSON
 * functions convert field by field and serve both these answers and other code that stores the
 * records. Errors from parsing or from the callback are logged here and do not travel back into
 * the service.
 */
#include "wallet/global_coin_function.h"

#include "platform/core/log.h"
#include "platform/services/offer_service.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

using engine::Log;
using engine::services::OfferService;
using nlohmann::json;
using G = GlobalCoinFunction;

namespace {

template <class T>
void readField(const json& j, const char* name, T& out) {
    // find() on a JSON value that is not an object just reports no match, so without this check a
    // number or a list would pass as a record full of defaults.
    if (!j.is_object()) throw json::type_error::create(302, "a record must be a JSON object", &j);
    auto it = j.find(name);
    if (it != j.end()) it->get_to(out);
}

/// Turns a service answer into `T` and hands it to the kept callback; a malformed answer is logged and dropped.
template <class T>
void deliver(const char* hook, const json& value, const std::function<void(T)>& callback) {
    // The slot is empty after resetForTests() or when an empty callback was registered; the answer
    // is then dropped silently.
    if (!callback) return;
    T parsed;
    try {
        // Parsing fills a local value, so a record that fails halfway never reaches the callback.
        value.get_to(parsed);
    } catch (const std::exception& e) {
        Log::error(std::string("The offer service's answer to \"") + hook + "\" is malformed and ignored: " + e.what());
        return;
    }
    // A separate try block keeps a failure in the callback from being logged as a malformed
    // answer.
    try {
        callback(std::move(parsed));
    } catch (const std::exception& e) {
        Log::error(std::string("The callback of the offer hook \"") + hook + "\" failed: " + e.what());
    }
}

} // namespace

// These converters stay outside the unnamed namespace because nlohmann::json finds them by
// argument-dependent lookup, in the namespace that encloses the record's class.
void to_json(json& j, const G::ShopCoinItem& v) { j = json{{"coin", v.coin}, {"freecoin", v.freecoin}}; }
void from_json(const json& j, G::ShopCoinItem& v) {
    readField(j, "coin", v.coin);
    readField(j, "freecoin", v.freecoin);
}
void to_json(json& j, const G::ShopCoinInformation& v) {
    j = json{{"BestPriceIndex", v.BestPriceIndex}, {"MostPopularIndex", v.MostPopularIndex}, {"items", v.items}};
}
void from_json(const json& j, G::ShopCoinInformation& v) {
    readField(j, "BestPriceIndex", v.BestPriceIndex);
    readField(j, "MostPopularIndex", v.MostPopularIndex);
    // Converting the list calls the item's own from_json for each element, so one bad item makes
    // the whole record fail.
    readField(j, "items", v.items);
}
void to_json(json& j, const G::DiamondItem& v) { j = json{{"Diamond", v.Diamond}, {"FreeDiamond", v.FreeDiamond}}; }
void from_json(const json& j, G::DiamondItem& v) {
    readField(j, "Diamond", v.Diamond);
    readField(j, "FreeDiamond", v.FreeDiamond);
}
void to_json(json& j, const G::ShopDiamondInformation& v) { j = json{{"items", v.items}}; }
void from_json(const json& j, G::ShopDiamondInformation& v) { readField(j, "items", v.items); }
void to_json(json& j, const G::ChestItem& v) {
    j = json{{"Coin", v.Coin}, {"ArmorPercentage", v.ArmorPercentage}, {"DiamondPrice", v.DiamondPrice}};
}
void from_json(const json& j, G::ChestItem& v) {
    readField(j, "Coin", v.Coin);
    readField(j, "ArmorPercentage", v.ArmorPercentage);
    readField(j, "DiamondPrice", v.DiamondPrice);
}
void to_json(json& j, const G::ArmorInformation& v) {
    j = json{{"Coin", v.Coin}, {"DiamondPrice", v.DiamondPrice}, {"VideoView", v.VideoView}};
}
void from_json(const json& j, G::ArmorInformation& v) {
    readField(j, "Coin", v.Coin);
    readField(j, "DiamondPrice", v.DiamondPrice);
    readField(j, "VideoView", v.VideoView);
}

void GlobalCoinFunction::requestShopCoinValue(std::function<void(ShopCoinInformation)> callback) {
    // Stored before the request is made, so that an answer given during the request already finds
    // it.
    returnshopcoinValue = std::move(callback);
    // The lambda captures nothing and reads the slot when the answer comes. After two requests,
    // both answers therefore go to the second callback.
    engine::services::offerService().request(OfferService::HookShopCoinValue, [](const json& v) {
        deliver(OfferService::HookShopCoinValue, v, returnshopcoinValue);
    });
}

void GlobalCoinFunction::requestShopPackageValue(std::function<void(std::vector<float>)> callback) {
    returnfloatValue = std::move(callback);
    engine::services::offerService().request(OfferService::HookShopPackageValue, [](const json& v) {
        deliver(OfferService::HookShopPackageValue, v, returnfloatValue);
    });
}

void GlobalCoinFunction::requestShopArmorValue(std::function<void(std::vector<ArmorInformation>)> callback) {
    returnValuearmorvalue = std::move(callback);
    engine::services::offerService().request(OfferService::HookShopArmorValue, [](const json& v) {
        deliver(OfferService::HookShopArmorValue, v, returnValuearmorvalue);
    });
}

void GlobalCoinFunction::requestShopDiamondValue(const std::function<void(ShopDiamondInformation)>& callback) {
    ShopDiamondInformation info;
    // Each pair is diamonds, then bonus: {2500, 375} stands for 2875 diamonds in all.
    info.items = {{200, 0}, {500, 25}, {1000, 100}, {2500, 375}, {10000, 2000}};
    // Calling an empty std::function throws, hence the test.
    if (callback) callback(std::move(info));
}

void GlobalCoinFunction::requestChestValue(const std::function<void(std::vector<ChestItem>)>& callback) {
    // The values follow the field order of ChestItem: the first chest has 1000 coins, a 20 percent
    // chance and a price of 100 diamonds.
    std::vector<ChestItem> chests{{1000, 20.0f, 100}, {2500, 40.0f, 200}, {4000, 60.0f, 300}};
    if (callback) callback(std::move(chests));
}

void GlobalCoinFunction::resetForTests() {
    returnshopcoinValue = nullptr;
    returnfloatValue = nullptr;
    returnValuearmorvalue = nullptr;
}
