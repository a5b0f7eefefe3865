#pragma once
// The static facade through which the game reaches rewarded videos, interstitials, banner
// requests, store pages, sharing and the hooks of the outside services; it also holds the
// main-thread action queue.
//
// Rewarded videos answer only the latest caller: a new request replaces the earlier caller's
// callbacks, and the ad-free state does not matter. A request that cannot be served (no
// advertising wrapper, no video loaded yet - which starts a load -, a video closed or failed
// before its reward) is answered unpaid at once, so an offer never waits for nothing. A caller
// that is an object passes itself as `owner`; once destroyed it is skipped. Goods are granted
// only inside the success callback.
//
// Each hook keeps one callback (a later registration replaces the earlier one) and returns at
// once; the outside service answers through it on the main thread, or never. An owner given
// with a hook works as for videos. Main thread only, but for ExecuteOnMainThread.
#include "foundation/tweens/main_thread_queue.h"
#include "platform/core/event.h"
#include "platform/core/static_resets.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}
// The shop's records, passed along only (shop/shop_package_function.h, shop/online_top_achievement_pref.h).
struct OnlineTopAchieve;
struct PackageSaleInformationIOS;

class GlobalFunction {
public:
    GlobalFunction() = delete;

    /// Work that arrives on other threads, run on the main thread by the persistent dispatcher.
    static inline MainThreadQueue ExecuteOnMainThread;

    using IntEvent = engine::Event<int>;

    // The callbacks the hooks keep.
    static inline std::function<void(std::vector<int>)> returnSale;
    static inline std::function<void(std::vector<int>)> queueDialogNotification;
    static inline std::function<void(std::vector<OnlineTopAchieve>)> achieves;
    static inline std::function<void(std::vector<PackageSaleInformationIOS>)> returnSaleIOS;
    static inline std::function<void(int)> OnSuccessx2coins;
    static inline std::function<void(bool)> returnBannerVisibility;

    // Advertising.
    /// Logs "show video ads" and asks the wrapper for a video; `onFinish(true)` on the reward,
    /// `onFinish(false)` when it cannot be served.
    static void itemVideoRewardAds(std::function<void()> onStart, std::function<void(bool)> onFinish,
                                   engine::Object* owner = nullptr);
    /// A video for the revive offers; `onSuccessEvent` on the reward, `onFailedEvent` when it
    /// cannot be served.
    static void saveMeRequest(std::function<void()> onSuccessEvent, std::function<void()> onFailedEvent,
                              engine::Object* owner = nullptr);
    /// Always true: a video that is not loaded starts loading when asked for.
    static bool checkreadyvideoads() { return true; }
    /// Sends "Admod_Show_Interstitial" and asks the wrapper, which spaces the attempts.
    static void showInterstitialAds();
    /// A banner show or hide request; no banner is ever displayed.
    static void showAds(bool show);
    /// The height in pixels a banner would take on this screen.
    static float GetBannerAdsPixelHeight();

    // Store pages and sharing, addresses from settings.json "stores".
    static void rateButton();
    static void moreGameButton();
    static void onePlayerShareScore();
    static void twoPlayerShareScore();

    // Hooks of the outside offer service.
    static void requestSale(std::function<void(std::vector<int>)> rs, engine::Object* owner = nullptr);
    static void requestSaleIOS(std::function<void(std::vector<PackageSaleInformationIOS>)> returnSale,
                               engine::Object* owner = nullptr);
    static void requestX2Coin(std::function<void(int)> OnSuccess, engine::Object* owner = nullptr);
    static void requestStartScreenNotificationQueue(std::function<void(std::vector<int>)> queue,
                                                    engine::Object* owner = nullptr);
    /// "sale:price;sale:price;..." (blanks trimmed) as sale records; empty when there are fewer
    /// entries than packages or an entry does not parse.
    static std::vector<PackageSaleInformationIOS> StringToPackageSaleInformation(std::string_view value);

    /// The top-rank hook of the online game service.
    static void requestOnlineTopAchievement(std::function<void(std::vector<OnlineTopAchieve>)> achi,
                                            engine::Object* owner = nullptr);
    /// Keeps the banner visibility callback; no banner handler ever calls it.
    static void RequestBannerAdsVisibility(std::function<void(bool)> returnVisibility);

    /// Drops every kept callback and empties the queue (tests).
    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};
