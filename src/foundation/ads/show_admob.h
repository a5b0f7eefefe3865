#pragma once
// The persistent advertising component: keeps one interstitial and the rewarded video loaded
// on the ads platform, shows them when the facade asks, and remembers only the latest video
// caller. Interstitials are spaced by GlobalVariable::timerad seconds of game time, counted
// from the previous attempt or from the wrapper's creation. Only GlobalFunction calls it.
//
// A request that cannot be served - no video loaded yet (and none on the screen, which answers
// the latest caller), or a video closed or failed before its reward - is answered unpaid at once (the failure event, or `onFinish(false)`), so no caller
// waits for a reward that will never come. A video caller that passed itself as owner and is
// destroyed before the answer is skipped.
// Its object sits in the first scene's data and lives across scene loads; a copy in a later
// scene removes itself when created.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <functional>

class ShowAdmob : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ShowAdmob>& t);

    /// The rewarded-video handlers are registered (on the ads service now in use).
    bool rewardBasedEventHandlersSet = false;
    /// Game time (s) of the last interstitial attempt, or of the wrapper's creation.
    float timecallshowinter = 0.0f;
    // The latest video request: either the revive-offer pair or the item-video finish.
    std::function<void()> onSuccessEvent;
    std::function<void()> onFailedEvent;
    std::function<void(bool)> onFinish;

    /// The live wrapper, else the first one found in the loaded scenes; null when none.
    static ShowAdmob* Instance();

    /// Item videos: `onFinish(true)` on the reward, `onFinish(false)` when the video cannot be
    /// served; `onStart` is never called.
    void ShowAd(std::function<void()> onStart, std::function<void(bool)> onFinish, engine::Object* owner = nullptr);
    /// Revive offers: `onSuccessEvent` on the reward, `onFailedEvent` when the video cannot be served.
    void ShowAd(std::function<void()> onSuccessEvent, std::function<void()> onFailedEvent,
                engine::Object* owner = nullptr);
    /// An interstitial, unless ad-free or the last attempt is less than timerad seconds ago.
    void ShowInterstitial();
    // No banner is ever displayed.
    void showBanner() {}
    void hideBanner() {}
    void RequestBanner() {}

    /// Loads a fresh interstitial, unless ad-free.
    void RequestInterstitial();
    /// Loads the next rewarded video, registering its handlers on first use.
    void RequestRewardVideoAds();
    /// Initialises the ads platform and loads both ads (before the first frame).
    void SetAdmobGoogle();
    /// Moves the start of the interstitial gap to game time `time` (s).
    void settimeshowad(float time) { timecallshowinter = time; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    /// Activates the social platform, initialising it first when needed.
    static void startSocial();
    void showOrLoadVideo();
    /// Answers the pending request unpaid, if there is one.
    void reportUnserved(const char* why);
    void HandleRewardBasedVideoRewarded();

    static inline engine::Ref<ShowAdmob> mInstance;
    engine::Ref<engine::Object> videoOwner_;
    /// A rewarded video was shown and has not closed yet.
    bool videoShowing_ = false;
    bool interstitialHandlersSet_ = false;
    const void* handlersService_ = nullptr;
    const void* interstitialService_ = nullptr;
};
