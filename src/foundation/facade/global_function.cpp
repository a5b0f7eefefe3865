/*
 * Gives the game static entry points that pass requests on to the advertising wrapper, the store
 * and share links, and the offer service. Ad requests look up the live ShowAdmob and, when there
 * is none, answer video callers unpaid. An offer request first stores its callback in a static
 * slot for that hook, then asks the service; the answer is checked as JSON and handed to whatever
 * callback the slot holds at that moment. A later request on the same hook therefore replaces the
 * earlier caller. A malformed answer is logged and dropped without calling anyone.
 */
#include "foundation/facade/global_function.h"

#include "foundation/ads/show_admob.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/input/screen.h"
#include "platform/services/analytics_service.h"
#include "platform/services/offer_service.h"
#include "platform/web/web.h"
#include "shop/online_top_achievement_pref.h"
#include "shop/shop_package_function.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string>

using engine::Log;
using nlohmann::json;
using SaleInformationIOS = ShopPackageFunction::SaleInformationIOS;
using Achieve = OnlineTopAchievementPref::Achieve;

namespace {

// The item packages of the store; a sale text must cover each of them.
constexpr size_t kStorePackages = 9;

/// The callback as kept: skipped once `owner` (when given) is destroyed.
template <class... A>
std::function<void(A...)> ownedBy(std::function<void(A...)> fn, engine::Object* owner) {
    // An empty callback must stay empty: wrapped in a lambda it would look callable, pass the null
    // checks made before calling, and throw when run.
    if (!owner || !fn) return fn;
    // Keeps a reference rather than the raw pointer, so destruction of the owner can be noticed
    // when the answer arrives.
    return [fn = std::move(fn), ref = engine::Ref<engine::Object>(owner)](A... args) {
        if (ref.wasSetButDestroyed()) return;
        fn(args...);
    };
}

/// Runs a kept hook callback with an answer of the service, logging what goes wrong.
template <class T>
void answer(const char* hook, const std::function<void(T)>& callback, T value) {
    // The slot may be empty because the caller passed no callback or the slots were reset before
    // the answer came.
    if (!callback) return;
    try {
        callback(std::move(value));
    } catch (const std::exception& e) {
        Log::error(std::string("The callback of the offer hook \"") + hook + "\" failed: " + e.what());
    }
}

// Fails on the first entry that is not an integer within 32 bits, so 2.0 or 2147483648 refuses the
// whole list. On failure `out` may hold the entries before the bad one and must be discarded.
bool intList(const json& v, std::vector<int>& out) {
    if (!v.is_array()) return false;
    for (const json& e : v) {
        if (!e.is_number_integer() && !e.is_number_unsigned()) return false;
        const long long x = e.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) return false;
        out.push_back(static_cast<int>(x));
    }
    return true;
}

// The dump is cut to 200 characters to keep a large answer from filling the log. Returning void
// lets the handlers report and leave in one statement.
void badAnswer(const char* hook, const json& v) {
    Log::error(std::string("The offer service's answer to \"") + hook +
               "\" is not of the expected form; ignored: " + v.dump().substr(0, 200));
}

// Can return null after logging; a caller that holds a callback must then answer it itself, or its
// requester would go on waiting.
ShowAdmob* wrapper(const char* request) {
    ShowAdmob* ads = ShowAdmob::Instance();
    if (!ads)
        Log::warning(std::string("No advertising wrapper in the loaded scenes; ") + request + " cannot be served");
    return ads;
}

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Returns an empty string after logging when the setting is empty, and callers take that as a
// signal to open nothing.
std::string storeSetting(const char* key) {
    std::string value = engine::ProjectSettings::getString(std::string("stores.") + key);
    if (value.empty()) Log::error(std::string("Setting stores.") + key + " is missing; nothing to open");
    return value;
}

} // namespace

void GlobalFunction::itemVideoRewardAds(std::function<void()> onStart, std::function<void(bool)> onFinish,
                                        engine::Object* owner) {
    Log::info("show video ads");
    // The callbacks are moved only in the branch that has a wrapper, so `onFinish` is still intact
    // for the unpaid answer in the else branch.
    if (ShowAdmob* ads = wrapper("a rewarded video")) ads->ShowAd(std::move(onStart), std::move(onFinish), owner);
    else if (onFinish) onFinish(false);
}

void GlobalFunction::saveMeRequest(std::function<void()> onSuccessEvent, std::function<void()> onFailedEvent,
                                   engine::Object* owner) {
    // The second callback's type, void() here and void(bool) for item videos, selects the ShowAd
    // overload. Changing the signature would change which request is made.
    if (ShowAdmob* ads = wrapper("a rewarded video"))
        ads->ShowAd(std::move(onSuccessEvent), std::move(onFailedEvent), owner);
    else if (onFailedEvent) onFailedEvent();
}

void GlobalFunction::showInterstitialAds() {
    // Logged before the wrapper is looked up and before its own limits apply, so the event counts
    // requests, not interstitials displayed.
    engine::services::analytics().logEvent("Admod_Show_Interstitial");
    if (ShowAdmob* ads = wrapper("an interstitial")) ads->ShowInterstitial();
}

void GlobalFunction::showAds(bool show) {
    // Asks for the instance directly rather than through wrapper(), so a missing wrapper passes
    // without a warning.
    ShowAdmob* ads = ShowAdmob::Instance();
    if (!ads) return;
    if (show) ads->showBanner();
    else ads->hideBanner();
}

// Converts the screen height to units of 1/160 inch, picks a banner height in those units and
// converts back to pixels. With 1920 pixels at 480 dpi, the height is 640 units, the banner 50
// units, and the result 150 pixels.
float GlobalFunction::GetBannerAdsPixelHeight() {
    const float dpi = engine::Screen::dpi();
    const float h = static_cast<float>(engine::Screen::height()) / dpi * 160.0f;
    const float banner = h <= 400 ? 32.0f : h <= 720 ? 50.0f : 90.0f;
    return banner * dpi / 160.0f;
}

void GlobalFunction::rateButton() {
    const std::string prefix = storeSetting("gamePagePrefix");
    // The application identifier is appended with nothing in between, so the setting must end
    // exactly where the identifier belongs.
    if (!prefix.empty()) engine::web::openURL(prefix + engine::Application::identifier());
}

void GlobalFunction::moreGameButton() {
    const std::string page = storeSetting("developerPage");
    if (!page.empty()) engine::web::openURL(page);
}

void GlobalFunction::onePlayerShareScore() {
    const std::string link = storeSetting("shareLink");
    if (!link.empty()) engine::web::share(link);
}

void GlobalFunction::twoPlayerShareScore() { onePlayerShareScore(); }

void GlobalFunction::requestSale(std::function<void(std::vector<int>)> rs, engine::Object* owner) {
    // Stored before the request goes out, so an answer delivered during the request call already
    // finds the new callback. The same order holds for the other hooks.
    returnSale = ownedBy(std::move(rs), owner);
    using engine::services::OfferService;
    engine::services::offerService().request(OfferService::HookSale, [](const json& v) {
        std::vector<int> values;
        if (!intList(v, values)) return badAnswer(OfferService::HookSale, v);
        answer(OfferService::HookSale, returnSale, std::move(values));
    });
}

void GlobalFunction::requestSaleIOS(std::function<void(std::vector<SaleInformationIOS>)> rs, engine::Object* owner) {
    returnSaleIOS = ownedBy(std::move(rs), owner);
    using engine::services::OfferService;
    engine::services::offerService().request(OfferService::HookSaleIOS, [](const json& v) {
        std::vector<SaleInformationIOS> sales;
        // The first bad entry clears `ok` and ends the loop, and the list is then dropped whole,
        // so the receiver never gets part of one. An empty array is valid and is delivered as an
        // empty list.
        bool ok = v.is_array();
        for (size_t i = 0; ok && i < v.size(); ++i) {
            const json& e = v[i];
            // The order of these tests matters: contains() must come before [] because reading an
            // absent key of a const JSON object is not allowed.
            ok = e.is_object() && e.contains("sale") && e["sale"].is_number_integer() && e.contains("saled_price") &&
                 e["saled_price"].is_number();
            if (ok) {
                const long long sale = e["sale"].get<long long>();
                const double price = e["saled_price"].get<double>();
                // The range is checked on the wide value, before the cast to int could change it.
                ok = sale >= INT32_MIN && sale <= INT32_MAX && std::isfinite(price);
                if (ok) sales.push_back({static_cast<int>(sale), static_cast<float>(price)});
            }
        }
        if (!ok) return badAnswer(OfferService::HookSaleIOS, v);
        answer(OfferService::HookSaleIOS, returnSaleIOS, std::move(sales));
    });
}

void GlobalFunction::requestX2Coin(std::function<void(int)> OnSuccess, engine::Object* owner) {
    OnSuccessx2coins = ownedBy(std::move(OnSuccess), owner);
    using engine::services::OfferService;
    engine::services::offerService().request(OfferService::HookX2Coin, [](const json& v) {
        // The type test comes first because get() throws on a JSON value that is not a number.
        if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
            return badAnswer(OfferService::HookX2Coin, v);
        answer(OfferService::HookX2Coin, OnSuccessx2coins, static_cast<int>(v.get<long long>()));
    });
}

void GlobalFunction::requestStartScreenNotificationQueue(std::function<void(std::vector<int>)> queue,
                                                         engine::Object* owner) {
    queueDialogNotification = ownedBy(std::move(queue), owner);
    using engine::services::OfferService;
    engine::services::offerService().request(OfferService::HookStartScreenQueue, [](const json& v) {
        std::vector<int> values;
        if (!intList(v, values)) return badAnswer(OfferService::HookStartScreenQueue, v);
        answer(OfferService::HookStartScreenQueue, queueDialogNotification, std::move(values));
    });
}

// Reads entries of the form "sale:price" separated by ";", with blanks allowed around both
// numbers. "10:1.99; 20:2.99" parses into {10, 1.99} and {20, 2.99}, yet returns an empty list
// because two entries are fewer than the nine required. One bad entry also empties the whole
// result.
std::vector<SaleInformationIOS> GlobalFunction::StringToPackageSaleInformation(std::string_view value) {
    std::vector<SaleInformationIOS> out;
    size_t start = 0;
    // With "<=", a trailing ";" leads to one more, empty entry, which has no colon and refuses the
    // text; an empty text fails the same way. Without a trailing ";", `start` ends at size + 1 and
    // the loop stops.
    while (start <= value.size()) {
        size_t end = value.find(';', start);
        if (end == std::string_view::npos) end = value.size();
        const std::string_view entry = value.substr(start, end - start);
        // Splits at the first colon, so in "1:2:3" the price text is "2:3", which does not parse
        // to its end and is refused.
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos) return {};
        const std::string_view saleText = trimmed(entry.substr(0, colon));
        const std::string saleStr(saleText);
        const std::string priceStr(trimmed(entry.substr(colon + 1)));
        SaleInformationIOS info;
        auto [p, ec] = std::from_chars(saleStr.data(), saleStr.data() + saleStr.size(), info.sale);
        if (ec != std::errc() || p != saleStr.data() + saleStr.size() || saleStr.empty()) return {};
        // from_chars reads "." as the decimal point in any locale, but also accepts "inf" and
        // "nan", hence the isfinite test below.
        auto [q, ec2] = std::from_chars(priceStr.data(), priceStr.data() + priceStr.size(), info.saled_price);
        if (ec2 != std::errc() || q != priceStr.data() + priceStr.size() || priceStr.empty() ||
            !std::isfinite(info.saled_price))
            return {};
        out.push_back(info);
        start = end + 1;
    }
    // A minimum, not an exact count: entries beyond the ninth are kept.
    if (out.size() < kStorePackages) return {};
    return out;
}

void GlobalFunction::requestOnlineTopAchievement(std::function<void(std::vector<Achieve>)> achi,
                                                 engine::Object* owner) {
    // The online game service answers this hook; its stand-in has no top ranks, so it stays unanswered.
    achieves = ownedBy(std::move(achi), owner);
}

void GlobalFunction::RequestBannerAdsVisibility(std::function<void(bool)> returnVisibility) {
    // This request takes no owner, so the callback is kept unwrapped and is not skipped when an
    // object it captures is destroyed.
    returnBannerVisibility = std::move(returnVisibility);
}

// The slots are static and outlive a scene, so they are emptied to keep one test's callbacks out
// of the next. An offer answer still on its way then finds an empty slot and is ignored.
void GlobalFunction::resetForTests() {
    ExecuteOnMainThread.Clear();
    returnSale = nullptr;
    queueDialogNotification = nullptr;
    achieves = nullptr;
    returnSaleIOS = nullptr;
    OnSuccessx2coins = nullptr;
    returnBannerVisibility = nullptr;
}
