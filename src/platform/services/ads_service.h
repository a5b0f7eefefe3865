#pragma once
// The advertising platform as the game reaches it: one interstitial and one rewarded video,
// each loaded for an ad unit, asked whether it is loaded, and shown. Every event is raised on
// the main thread. A local stand-in serves by default (ads_stand_in.h).
#include "platform/core/event.h"

#include <memory>
#include <string>

namespace engine::services {

/// What an ad placement reports.
struct AdEvents {
    Event<> loaded;
    Event<std::string> failedToLoad;     // the reason
    Event<> opening;                     // the full-screen ad is opening
    Event<> started;                     // a video started playing
    Event<std::string, double> rewarded; // reward type and amount: the viewer earned it
    Event<> completed;                   // a video played to its end
    Event<> closed;                      // the full-screen ad is gone (after a reward, or not)
    Event<> leftApplication;             // the viewer clicked through to another application
};

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void initialize(const std::string& appId) = 0;

    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;

    virtual void loadRewardedVideo(const std::string& unitId) = 0;
    virtual bool isRewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;

    AdEvents interstitialEvents;
    AdEvents rewardedVideoEvents;
};

AdsService& ads();
void setAds(std::unique_ptr<AdsService> service);

} // namespace engine::services
