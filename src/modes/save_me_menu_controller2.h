#pragma once
// The second revive offer of a game: pay diamonds, or watch a rewarded video (its button stays
// as authored). Otherwise it works as the first offer (see SaveMeMenuController): a 10 s
// countdown on "Panel/Time/Value", onBuyComplete or onClose exactly once per opening, and
// anything that arrives after the opening ended - a late video included - is ignored (see
// ReviveOfferFlow).
#include "modes/countdown_controller.h"
#include "modes/revive_offer_flow.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <cstdint>

class SaveMeMenuController2 : public engine::Component {
public:
    /// Raised once the revive is paid; the game controller replaces it at each opening.
    engine::Event<> onBuyComplete;
    /// Raised when the offer closes unpaid; replaced likewise.
    engine::Event<> onClose;
    /// Price of the revive in diamonds.
    int32_t diamondCost = 10;
    /// The panel's animator (bool "show"), taken from the panel on first use.
    engine::Ref<engine::Animator> anim;
    /// The countdown made by startUI.
    engine::Ref<CountdownController> counter;
    /// Shows the price; written when the panel is created.
    engine::Ref<engine::Text> DiamondNumber;
    /// A rewarded video has been asked for and has not reported.
    bool requestingAdvert = false;
    /// The revive of this opening has been paid.
    bool buyCompleted = false;

    /// Seconds of the offer's countdown.
    static constexpr float kOfferSeconds = ReviveOfferFlow::kOfferSeconds;
    /// Seconds of game time between the payment and the panel's deactivation (the slide-out).
    static constexpr float kSlideOutSeconds = 0.3f;

    /// Opens the offer: a fresh countdown and touches on.
    void startUI();
    // The buttons.
    void buyByDiamond();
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
    /// Waits `seconds` of game time, then deactivates the panel.
    engine::Routine deactivateAfter(float seconds);
    /// The touch-target flag of every text and image below the panel (inactive ones included)
    /// that does not carry ChangeExclude.
    void raycastTarget(bool isEnable);

    void awake() override;

    static void reflect(engine::TypeBuilder<SaveMeMenuController2>& t);

private:
    ReviveOfferFlow flow_{{*this, onBuyComplete, onClose, anim, counter, requestingAdvert, buyCompleted},
                          "SaveMeMenuController2",
                          kSlideOutSeconds};
};
