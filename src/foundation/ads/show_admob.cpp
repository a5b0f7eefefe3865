/*
 * Wraps the ads service in one object that survives scene changes. awake settles which instance
 * lives, and start initialises the service and loads both kinds of ad. Interstitials are spaced by
 * game time and stop once ads are removed. A rewarded request parks its callbacks in shared slots,
 * which the reward or the close event empties; whichever comes first answers the caller.
 */
#include "foundation/ads/show_admob.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_variable.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/scenes.h"
#include "platform/core/time.h"
#include "platform/services/ads_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/social_service.h"

#include <exception>
#include <string>

using engine::Log;
namespace services = engine::services;

namespace {
float gameTimeNow() { return static_cast<float>(engine::Time::time()); }

// Keeps a failing callback from breaking the ad flow. Only exceptions derived from std::exception
// are caught; others pass through.
template <class F>
void runGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " failed: " + e.what());
    }
}
} // namespace

void ShowAdmob::reflect(engine::TypeBuilder<ShowAdmob>& t) {
    t.method("ShowInterstitial", &ShowAdmob::ShowInterstitial);
    t.method("settimeshowad", &ShowAdmob::settimeshowad);
}

// Falls back to a scene search when no live instance is cached, and returns null if that finds
// nothing.
ShowAdmob* ShowAdmob::Instance() {
    if (ShowAdmob* live = mInstance.get()) return live;
    ShowAdmob* found = engine::Scenes::findObjectOfType<ShowAdmob>();
    if (found) mInstance = found;
    return found;
}

void ShowAdmob::awake() {
    // A second wrapper destroys its own object and leaves the first in charge. The comparison with
    // this matters because Instance() may have cached this object before its awake ran.
    if (ShowAdmob* live = mInstance.get(); live && live != this) {
        engine::destroy(gameObject());
        return;
    }
    mInstance = this;
    engine::keepAcrossScenes(gameObject());
    timecallshowinter = gameTimeNow();
    GlobalVariable::loadDefaults();
    startSocial();
}

void ShowAdmob::startSocial() {
    runGuarded("Starting the social platform", [] {
        services::SocialService& social = services::social();
        if (social.isInitialized()) {
            social.activateApp();
            return;
        }
        social.init([] {}, [](bool) { Log::info("hide"); });
    });
}

void ShowAdmob::start() {
    // A duplicate that still reaches start must not initialise the service again.
    if (mInstance.get() != this) return;
    SetAdmobGoogle();
}

void ShowAdmob::onDestroy() {
    // A duplicate being destroyed must leave the reference to the live wrapper alone.
    if (mInstance.get() == this) mInstance.reset();
}

void ShowAdmob::SetAdmobGoogle() {
    services::ads().initialize(engine::ProjectSettings::getString("services.ads.appId"));
    RequestInterstitial();
    RequestRewardVideoAds();
}

void ShowAdmob::RequestInterstitial() {
    // Ad-free players load no more interstitials; the rewarded path has no such check.
    if (RemoveAdsPref::IsAdRemoved()) return;
    services::AdsService& ads = services::ads();
    // This method runs again after every close and show, so the handlers go on once per service. A
    // second set would double the logged clicks and the reloads.
    if (!interstitialHandlersSet_ || interstitialService_ != &ads) {
        interstitialHandlersSet_ = true;
        interstitialService_ = &ads;
        ads.interstitialEvents.loaded.add(this, [] { Log::info("HandleInterstitialLoaded event received."); });
        ads.interstitialEvents.leftApplication.add(this,
                                                   [] { services::analytics().logEvent("Admod_Click_Interstitial"); });
        // The platform keeps one interstitial, busy while it shows: the next one loads once it is gone.
        ads.interstitialEvents.closed.add(this, [this] { RequestInterstitial(); });
    }
    ads.loadInterstitial(GlobalVariable::interadmob);
}

void ShowAdmob::RequestRewardVideoAds() {
    services::AdsService& ads = services::ads();
    // A replaced ads service comes with events of its own, so the handlers go on again.
    if (!rewardBasedEventHandlersSet || handlersService_ != &ads) {
        rewardBasedEventHandlersSet = true;
        handlersService_ = &ads;
        services::AdEvents& e = ads.rewardedVideoEvents;
        e.closed.add(this, [this] {
            Log::info("HandleAdCloseVideoRewarded");
            // Cleared before the callbacks run: one that calls ShowAd again with nothing loaded
            // would otherwise wait for a video that has already ended.
            videoShowing_ = false;
            // A reward takes the callbacks before the close: what is left was not paid.
            reportUnserved("The rewarded video closed without a reward");
            RequestRewardVideoAds();
        });
        e.failedToLoad.add(this, [](std::string message) {
            Log::info(message + " HandleAdFailedToLoadVideoRewarded rewarded video");
        });
        e.leftApplication.add(this, [] {
            Log::info("HandleAdLeavingApplicationVideoRewarded");
            services::analytics().logEvent("Admod_Click_VideoRewarded");
        });
        e.loaded.add(this, [] { Log::info("HandleAdLoadedVideoRewarded"); });
        e.opening.add(this, [] { Log::info("HandleAdOpeningVideoRewarded"); });
        e.started.add(this, [] { Log::info("HandleAdStartedVideoRewarded"); });
        e.completed.add(this, [] { Log::info("HandleCompleteVideoRewarded"); });
        // The reward's type and amount are ignored; what is paid is up to the caller's callback.
        e.rewarded.add(this, [this](std::string, double) { HandleRewardBasedVideoRewarded(); });
    }
    ads.loadRewardedVideo(GlobalVariable::rewardedvideo);
}

void ShowAdmob::ShowAd(std::function<void()> onStart, std::function<void(bool)> finish, engine::Object* owner) {
    (void)onStart;
    // Both ShowAd forms share the same slots. Each fills its own and clears the other's, so a new
    // request replaces an earlier one, whose callbacks are not called.
    onSuccessEvent = nullptr;
    onFailedEvent = nullptr;
    onFinish = std::move(finish);
    videoOwner_ = owner;
    showOrLoadVideo();
}

void ShowAdmob::ShowAd(std::function<void()> success, std::function<void()> failed, engine::Object* owner) {
    onSuccessEvent = std::move(success);
    onFailedEvent = std::move(failed);
    onFinish = nullptr;
    // Remembered so that the callbacks are dropped if the owner is destroyed before the video
    // ends.
    videoOwner_ = owner;
    showOrLoadVideo();
}

void ShowAdmob::showOrLoadVideo() {
    if (services::ads().isRewardedVideoLoaded()) {
        // Set before the show call, so a close event raised during that call is not overwritten
        // afterwards.
        videoShowing_ = true;
        services::ads().showRewardedVideo();
        return;
    }
    // A video on the screen answers the latest caller when it ends.
    if (videoShowing_) return;
    // The caller hears at once that there is nothing to watch; the load readies the next request.
    reportUnserved("No rewarded video is loaded yet");
    RequestRewardVideoAds();
}

void ShowAdmob::reportUnserved(const char* why) {
    // The slots are emptied before anything is called, because a callback may start a new request
    // through ShowAd; clearing them later would wipe it out.
    auto failed = std::move(onFailedEvent);
    auto finish = std::move(onFinish);
    onSuccessEvent = nullptr;
    onFailedEvent = nullptr;
    onFinish = nullptr;
    // Must be read before reset, which forgets the owner.
    const bool callerGone = videoOwner_.wasSetButDestroyed();
    videoOwner_.reset();
    // Nobody is waiting, as after a video whose reward was already paid, so the close passes
    // without a log line.
    if (!failed && !finish) return;
    Log::info(std::string(why) + "; the request is answered unpaid");
    if (callerGone) return;
    if (failed) runGuarded("The rewarded video's failure callback", failed);
    if (finish) runGuarded("The rewarded video's finish callback", [&] { finish(false); });
}

// Answers the waiting caller with success, or finish(true). With the slots emptied, the later
// close finds nothing to report as unpaid.
void ShowAdmob::HandleRewardBasedVideoRewarded() {
    Log::info("HandleRewardBasedVideoRewarded");
    // One reward pays once: the callbacks are taken before they run.
    auto success = std::move(onSuccessEvent);
    auto finish = std::move(onFinish);
    onSuccessEvent = nullptr;
    onFailedEvent = nullptr;
    onFinish = nullptr;
    const bool callerGone = videoOwner_.wasSetButDestroyed();
    videoOwner_.reset();
    if (callerGone) {
        Log::info("The rewarded video's caller is gone; its reward is dropped");
    } else {
        if (success) runGuarded("The rewarded video's success callback", success);
        if (finish) runGuarded("The rewarded video's finish callback", [&] { finish(true); });
    }
    RequestRewardVideoAds();
}

// With a timerad of 30 and a wrapper made at 5, calls before 35 are ignored; one at 35 passes and
// moves the next chance to 65.
void ShowAdmob::ShowInterstitial() {
    if (RemoveAdsPref::IsAdRemoved()) return;
    const float now = gameTimeNow();
    // The gap counts from creation too, also for a wrapper made at game time 0.
    if (now - timecallshowinter < GlobalVariable::timerad) return;
    // Stamped even when no interstitial is ready, so a miss also uses up the gap.
    timecallshowinter = now;
    if (services::ads().isInterstitialLoaded()) services::ads().showInterstitial();
    else Log::info("Interstitial is not ready yet.");
    // After a miss, this is what loads an ad for the next attempt.
    RequestInterstitial();
}
