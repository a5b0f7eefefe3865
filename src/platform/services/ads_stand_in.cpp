/*
 * Plays out the life of an ad without a network. Each placement goes from empty through loading
 * and loaded to showing and back to empty, driven by timers queued on the service scheduler with
 * this object as owner. One pointer to the showing placement is shared by both kinds, so an
 * interstitial and a video cannot overlap. The interstitial ends on a single timer, while the
 * video re-queues a tick that redraws the countdown until its end time. Game code follows along
 * through the events raised on the way.
 */
#include "platform/services/ads_stand_in.h"

#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/time.h"
#include "platform/services/service_overlay.h"
#include "platform/services/service_scheduler.h"

#include <cmath>

namespace engine::services {
namespace {
constexpr const char* kOverlayOwner = "ads";

// Reads a length of time in seconds. NaN, infinite and negative values fall back with a warning,
// while zero is accepted.
double seconds(const char* key, double fallback) {
    double v = ProjectSettings::getNumber(key, fallback);
    if (!std::isfinite(v) || v < 0) {
        Log::warning(std::string("Setting ") + key + " is not a duration; using " + std::to_string(fallback));
        return fallback;
    }
    return v;
}
} // namespace

AdsStandIn::AdsStandIn() {
    loadSeconds_ = seconds("services.ads.loadSeconds", 0.5);
    videoSeconds_ = seconds("services.ads.videoSeconds", 2.0);
    interstitialSeconds_ = seconds("services.ads.interstitialSeconds", 1.0);
    loadFails_ = ProjectSettings::getBool("services.ads.loadFails", false);
    const std::string outcome = ProjectSettings::getString("services.ads.outcome", "rewarded");
    // An unknown word leaves outcome_ at its default, Rewarded.
    if (outcome == "closed") outcome_ = Outcome::Closed;
    else if (outcome == "failed") outcome_ = Outcome::Failed;
    else if (outcome != "rewarded")
        Log::warning("Setting services.ads.outcome \"" + outcome +
                     "\" is not rewarded, closed or failed; using rewarded");
}

AdsStandIn::~AdsStandIn() {
    // Queued callbacks capture this and its placements, so they must be dropped before the members
    // go away.
    ServiceScheduler::cancel(this);
    if (showing_) ServiceOverlay::hide(kOverlayOwner);
}

void AdsStandIn::initialize(const std::string& appId) {
    appId_ = appId;
    Log::info("Ads stand-in initialised for " + (appId.empty() ? std::string("(no application id)") : appId));
}

void AdsStandIn::load(Placement& p, const std::string& unitId) {
    // Only an empty placement starts a load. A repeated call keeps the first unit id and raises no
    // event of its own.
    if (p.state == State::Loading || p.state == State::Loaded || p.state == State::Showing) return;
    p.state = State::Loading;
    p.unitId = unitId;
    // Decided at the request, so changing loadFails_ while the load is under way affects only the
    // next one.
    const bool fails = loadFails_ || unitId.empty();
    ServiceScheduler::after(this, loadSeconds_, [this, &p, fails] {
        if (p.state != State::Loading) return;
        if (fails) {
            p.state = State::Empty;
            // A missing unit id is named as the reason even when loadFails_ is set as well.
            p.events->failedToLoad.raise(p.unitId.empty() ? "No ad unit id" : "No fill");
        } else {
            p.state = State::Loaded;
            p.events->loaded.raise();
        }
    });
}

void AdsStandIn::loadInterstitial(const std::string& unitId) { load(interstitial_, unitId); }
void AdsStandIn::loadRewardedVideo(const std::string& unitId) { load(video_, unitId); }

void AdsStandIn::showInterstitial() {
    if (interstitial_.state != State::Loaded || showing_) {
        Log::warning("Ads stand-in: no interstitial ready to show");
        return;
    }
    interstitial_.state = State::Showing;
    showing_ = &interstitial_;
    ++interstitialsShown_;
    ServiceOverlay::show(kOverlayOwner, "Advertisement", "An interstitial ad would be shown here");
    interstitialEvents.opening.raise();
    ServiceScheduler::after(this, interstitialSeconds_, [this] { finishInterstitial(); });
}

void AdsStandIn::finishInterstitial() {
    // The timer counts only while the interstitial is still the ad on screen.
    if (showing_ != &interstitial_) return;
    showing_ = nullptr;
    // Emptied before closed is raised, so a handler of that event can load the next ad at once; in
    // the Showing state the load would be ignored.
    interstitial_.state = State::Empty; // one show per load, as with the real platform
    ServiceOverlay::hide(kOverlayOwner);
    interstitialEvents.closed.raise();
}

void AdsStandIn::showRewardedVideo() {
    if (video_.state != State::Loaded || showing_) {
        Log::warning("Ads stand-in: no rewarded video ready to show");
        return;
    }
    video_.state = State::Showing;
    showing_ = &video_;
    ++videosShown_;
    // A viewer who closes the video leaves halfway through.
    const double endsAt = Time::realtimeSinceStartup() +
                          (outcome_ == Outcome::Closed ? videoSeconds_ / 2 : videoSeconds_);
    ServiceOverlay::show(kOverlayOwner, "Rewarded video", "");
    rewardedVideoEvents.opening.raise();
    rewardedVideoEvents.started.raise();
    playVideoTick(endsAt);
}

void AdsStandIn::playVideoTick(double endsAt) {
    if (showing_ != &video_) return;
    const double left = endsAt - Time::realtimeSinceStartup();
    if (left <= 0) {
        finishVideo();
        return;
    }
    // The share of the full length already played: with 2 s in all and 1.5 s left it is 0.25, and
    // the text, rounded up, says 2 s. The check keeps a zero length out of the division.
    const float played = videoSeconds_ > 0 ? static_cast<float>(1.0 - left / videoSeconds_) : 1.0f;
    ServiceOverlay::update(kOverlayOwner, "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s",
                           played);
    // The end time is passed along unchanged, so late or uneven ticks do not lengthen the video.
    ServiceScheduler::after(this, 0.0, [this, endsAt] { playVideoTick(endsAt); });
}

// Frees the placement first, so handlers may load again, then raises what the outcome calls for.
// Every outcome ends with closed, so a game can resume there whether or not a reward came.
void AdsStandIn::finishVideo() {
    showing_ = nullptr;
    video_.state = State::Empty;
    switch (outcome_) {
    case Outcome::Rewarded:
        ServiceOverlay::update(kOverlayOwner, "Reward earned", 1.0f);
        rewardedVideoEvents.rewarded.raise("reward", 1.0);
        rewardedVideoEvents.completed.raise();
        break;
    case Outcome::Closed: break;
    case Outcome::Failed: rewardedVideoEvents.failedToLoad.raise("The video could not be played"); break;
    }
    ServiceOverlay::hide(kOverlayOwner);
    rewardedVideoEvents.closed.raise();
}

void AdsStandIn::clickOverlay() {
    // The ad stays up and its timers run on; a click with nothing showing does nothing.
    if (showing_) showing_->events->leftApplication.raise();
}

} // namespace engine::services
