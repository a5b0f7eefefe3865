#pragma once
// What both revive offers do alike: each opening gets a fresh countdown on "Panel/Time/Value"
// (its end closes the offer), slides the panel in through the animator's bool "show", and ends
// exactly once: paid (the panel slides out and is deactivated after the slide-out time) or
// closed (deactivated at once). Whatever arrives after that end - a second press during the
// slide-out, a countdown or a close in the same frame, a rewarded video that reports after the
// player closed the offer, or one asked for in an earlier opening - is ignored, so an offer
// never revives twice nor revives after the game ended.
//
// The offer component owns one and forwards its operations to it. The flow reads and writes
// the offer's own fields, which stay on the component where the scenes and the game controller
// bind them; it lives and dies with that component.
#include "modes/countdown_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"

#include <cstdint>

class ReviveOfferFlow {
public:
    /// The fields of the owning offer that the flow works on.
    struct Offer {
        engine::Component& panel;
        engine::Event<>& onBuyComplete;
        engine::Event<>& onClose;
        engine::Ref<engine::Animator>& anim;
        engine::Ref<CountdownController>& counter;
        bool& requestingAdvert;
        bool& buyCompleted;
    };

    /// Seconds of the offer's countdown.
    static constexpr float kOfferSeconds = 10.0f;

    /// `logName` names the offer in log lines; `slideOutSeconds` is the game time between the
    /// payment and the panel's deactivation.
    ReviveOfferFlow(Offer offer, const char* logName, float slideOutSeconds);
    // Bound to one component's fields: never copied along with it.
    ReviveOfferFlow(const ReviveOfferFlow&) = delete;
    ReviveOfferFlow& operator=(const ReviveOfferFlow&) = delete;

    /// A new opening: the panel active, earlier routines stopped, a fresh countdown, the
    /// panel's "show" on and its touches on.
    void start();
    /// Between start and the end of that opening (paid or closed).
    bool isOpen() const { return open_; }
    /// Asks for a rewarded video that pays this opening; the countdown stops meanwhile.
    void requestVideo();
    /// The video's success: pays unless this opening already ended or asked for none.
    void videoCompleted();
    /// The video's failure (none loaded, closed early, failed): the countdown runs on from where
    /// it stopped, and its end closes the offer as before.
    void videoFailed();
    /// The paid end: "show" off, the slide-out, onBuyComplete, touches off.
    void complete();
    /// The unpaid end: the panel off at once, onClose, touches off. Nothing once paid or closed.
    void close();
    /// Waits `seconds` of game time, then deactivates the panel.
    engine::Routine deactivateAfter(float seconds);
    /// The touch-target flag of every text and image below the panel (inactive ones included)
    /// that does not carry ChangeExclude.
    void setTouchTargets(bool isEnable);

private:
    void stopCounter();

    Offer offer_;
    const char* logName_;
    float slideOutSeconds_;
    bool open_ = false;
    /// Counts openings, so a video asked for in an earlier one cannot pay a later one.
    uint64_t opening_ = 0;
};
