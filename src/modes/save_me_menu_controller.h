#pragma once
// The first revive offer of a game: pay coins, or watch a rewarded video once the connectivity
// probe has answered. The game controller activates the panel, calls startUI and then listens
// to onBuyComplete (revive) and onClose (game over). A 10 s countdown on "Panel/Time/Value"
// closes the offer unpaid when it runs out.
//
// Each opening ends exactly once: paid (the panel slides out through the animator's "show" and
// is deactivated 1 s later) or closed (deactivated at once); whatever arrives after that end is
// ignored (see ReviveOfferFlow, which both revive offers share).
#include "modes/countdown_controller.h"
#include "modes/revive_offer_flow.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"

#include <cstdint>
#include <functional>

class SaveMeMenuController : public engine::Component {
public:
    /// Raised once the revive is paid; the game controller replaces it at each opening.
    engine::Event<> onBuyComplete;
    /// Raised when the offer closes unpaid; replaced likewise.
    engine::Event<> onClose;
    /// Price of the revive in coins.
    int32_t coinCost = 500;
    /// The panel's animator (bool "show"), taken from the panel on first use.
    engine::Ref<engine::Animator> anim;
    /// The countdown made by startUI.
    engine::Ref<CountdownController> counter;
    /// A rewarded video has been asked for and has not reported.
    bool requestingAdvert = false;
    /// The revive of this opening has been paid.
    bool buyCompleted = false;

    /// Seconds of the offer's countdown.
    static constexpr float kOfferSeconds = ReviveOfferFlow::kOfferSeconds;
    /// Seconds of game time between the payment and the panel's deactivation (the slide-out).
    static constexpr float kSlideOutSeconds = 1.0f;
    /// Seconds the connectivity probe may take before it counts as no connection.
    static constexpr double kProbeTimeoutSeconds = 10.0;

    /// Opens the offer: a fresh countdown, touches on, the video button off until the probe
    /// answers connected.
    void startUI();
    // The buttons.
    void buyByCoin();
    void buyByAds();
    /// Closes the offer unpaid (also the countdown's end); nothing once paid or closed.
    void closeMenu();
    /// The paid revive.
    void buyComplete();
    /// The video's success listener; ignored unless this opening asked for it and is still open.
    void buyByAdsComplete();
    /// The video's failure listener (no video to show, or it ended without a reward): the
    /// countdown runs on from where it stopped.
    void buyByAdsFailed();
    /// Shakes every coin counter of the scene.
    void notEnoughCoin();
    /// Counts every coin counter of the scene to the balance.
    void updateCoinUI();
    /// GETs the probe page ("hosts.connectivityProbe") and calls back with true when the request
    /// reports no error; without a probe page the local connectivity stand-in answers.
    engine::Routine checkInternetConnection(std::function<void(bool)> callback);
    /// Waits `seconds` of game time, then deactivates the panel.
    engine::Routine deactivateAfter(float seconds);
    /// The touch-target flag of every text and image below the panel (inactive ones included)
    /// that does not carry ChangeExclude.
    void raycastTarget(bool isEnable);

    static void reflect(engine::TypeBuilder<SaveMeMenuController>& t);

private:
    ReviveOfferFlow flow_{{*this, onBuyComplete, onClose, anim, counter, requestingAdvert, buyCompleted},
                          "SaveMeMenuController",
                          kSlideOutSeconds};
};
