#pragma once
// The local advertising stand-in. A load finishes after "services.ads.loadSeconds" of real time
// (default 0.5), or fails when "services.ads.loadFails" is true or the unit id is empty. Showing
// puts a full-screen overlay up (ServiceOverlay): an interstitial for
// "services.ads.interstitialSeconds" (default 1), a rewarded video counting down
// "services.ads.videoSeconds" (default 2), then the video ends by "services.ads.outcome":
//   "rewarded"  opening, started ... rewarded("reward", 1), completed, closed
//   "closed"    opening, started ... closed halfway (the viewer closed it early: no reward)
//   "failed"    opening, started ... failedToLoad("The video could not be played"), closed
// Real time, so an ad plays on while the game is paused. Tests set the outcome directly.
#include "platform/services/ads_service.h"

namespace engine::services {

class AdsStandIn : public AdsService {
public:
    enum class Outcome { Rewarded, Closed, Failed };

    AdsStandIn();
    ~AdsStandIn() override;

    void initialize(const std::string& appId) override;
    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialLoaded() const override { return interstitial_.state == State::Loaded; }
    void showInterstitial() override;
    void loadRewardedVideo(const std::string& unitId) override;
    bool isRewardedVideoLoaded() const override { return video_.state == State::Loaded; }
    void showRewardedVideo() override;

    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    void setLoadFails(bool fails) { loadFails_ = fails; }
    void setLoadSeconds(double s) { loadSeconds_ = s; }
    void setVideoSeconds(double s) { videoSeconds_ = s; }
    /// A click on the showing ad: raises leftApplication for it.
    void clickOverlay();

    const std::string& appId() const { return appId_; }
    bool isShowingOverlay() const { return showing_ != nullptr; }
    int interstitialsShown() const { return interstitialsShown_; }
    int videosShown() const { return videosShown_; }

private:
    enum class State { Empty, Loading, Loaded, Showing };
    struct Placement {
        Placement(const char* n, AdEvents* e) : name(n), events(e) {}
        const char* name;
        AdEvents* events;
        State state = State::Empty;
        std::string unitId;
    };
    void load(Placement& p, const std::string& unitId);
    void playVideoTick(double endsAt);
    void finishVideo();
    void finishInterstitial();

    std::string appId_;
    Placement interstitial_{"interstitial", &interstitialEvents};
    Placement video_{"rewarded video", &rewardedVideoEvents};
    Placement* showing_ = nullptr;
    Outcome outcome_ = Outcome::Rewarded;
    bool loadFails_ = false;
    double loadSeconds_ = 0.5;
    double videoSeconds_ = 2.0;
    double interstitialSeconds_ = 1.0;
    int interstitialsShown_ = 0;
    int videosShown_ = 0;
};

} // namespace engine::services
