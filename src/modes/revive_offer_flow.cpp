/*
 * Runs one opening of a revive offer from the moment the panel appears until it is paid or closed.
 * start() sets open_, and complete() and close() both test and clear it before they raise their
 * event, so only the first of them takes effect. A video request pauses the countdown and reports
 * back through videoCompleted() or videoFailed(), which also need requestingAdvert to be set. The
 * state other classes can see is written through references into the owning component.
 */
#include "modes/revive_offer_flow.h"

#include "foundation/facade/global_function.h"
#include "foundation/interface/change_exclude.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>

using engine::GameObject;
using engine::Log;

namespace {
constexpr const char* kTimeLabelPath = "Panel/Time/Value";

// The word "template" before getComponent is required because the type of g depends on G; without
// it the "<" would be parsed as less-than.
template <class G>
void setTargets(GameObject* panel, bool isEnable) {
    for (G* g : panel->getComponentsInChildren<G>(true))
        if (!g->template getComponent<ChangeExclude>()) g->raycastTarget = isEnable;
}
} // namespace

// Copying the Offer copies references, so the flow keeps working on the component's own fields.
// logName is kept as a bare pointer and must outlive the flow, as a string literal does.
ReviveOfferFlow::ReviveOfferFlow(Offer offer, const char* logName, float slideOutSeconds)
    : offer_(offer), logName_(logName), slideOutSeconds_(slideOutSeconds) {}

void ReviveOfferFlow::start() {
    engine::Component& panel = offer_.panel;
    panel.gameObject()->setActive(true);
    // Drops a slide-out still pending from an earlier payment. With a 1 s slide-out and a
    // reopening after 0.5 s, it would otherwise hide the new panel half a second in.
    panel.stopAllRoutines();
    ++opening_;
    open_ = true;
    offer_.requestingAdvert = false;

    if (GameObject* label = panel.gameObject()->findChild(kTimeLabelPath)) {
        for (CountdownController* old : label->getComponents<CountdownController>()) {
            // Removal waits for the frame's end; until then the old one must stay silent.
            old->stop = true;
            old->onCountFinish.reset();
            engine::destroy(old);
        }
        CountdownController* c = label->addComponent<CountdownController>();
        c->duration = kOfferSeconds;
        c->onCountFinish.add(&panel, [this] { close(); });
        c->resetTime(0.0f);
        offer_.counter = c;
    } else {
        Log::error(std::string(logName_) + ": no \"" + kTimeLabelPath + "\" below \"" + panel.gameObject()->name() +
                   "\"; the offer runs without a countdown");
        // An empty counter is allowed: stopCounter() and videoFailed() test for it, and the offer
        // then ends only by payment or by a call to close().
        offer_.counter.reset();
    }

    if (!offer_.anim) offer_.anim = panel.getComponent<engine::Animator>();
    if (offer_.anim) offer_.anim->setBool("show", true);
    // Left true from an earlier paid opening, this would make close() return at once, and the
    // countdown could not end the offer.
    offer_.buyCompleted = false;
    setTouchTargets(true);
}

void ReviveOfferFlow::requestVideo() {
    if (!open_) return;
    offer_.requestingAdvert = true;
    stopCounter();
    // The flow lives as long as its component: while `self` reads alive, so does `flow`.
    engine::Ref<engine::Component> self(&offer_.panel);
    ReviveOfferFlow* flow = this;
    // Copied by value to mark which opening asked. A video requested in opening 1 that reports
    // during opening 2 compares 2 with 1 and is dropped.
    const uint64_t opening = opening_;
    GlobalFunction::saveMeRequest(
        [self, flow, opening] {
            // Must come before any use of flow, which is a raw pointer into the component.
            if (!self) return;
            if (flow->opening_ != opening) {
                Log::info(std::string(flow->logName_) + ": a video of an earlier offer reported; nothing granted");
                return;
            }
            flow->videoCompleted();
        },
        [self, flow, opening] {
            if (self && flow->opening_ == opening) flow->videoFailed();
        },
        &offer_.panel);
}

void ReviveOfferFlow::videoCompleted() {
    if (!open_ || !offer_.requestingAdvert) {
        Log::info(std::string(logName_) + ": a video reported after the offer ended; nothing granted");
        return;
    }
    offer_.requestingAdvert = false;
    complete();
}

void ReviveOfferFlow::videoFailed() {
    if (!open_ || !offer_.requestingAdvert) return;
    offer_.requestingAdvert = false;
    // Back to the countdown where it stopped: the player may still pay otherwise, or it closes.
    if (CountdownController* c = offer_.counter.get()) {
        // stopCounter() removed the listener when the video was requested, so it is bound again;
        // the reset keeps it from being bound twice.
        c->onCountFinish.reset();
        c->onCountFinish.add(&offer_.panel, [this] { close(); });
        c->stop = false;
    }
}

void ReviveOfferFlow::complete() {
    if (!open_) return;
    // Cleared before the event is raised, so a listener that calls complete() or close() again
    // finds the offer ended.
    open_ = false;
    offer_.requestingAdvert = false;
    offer_.buyCompleted = true;
    if (offer_.anim) offer_.anim->setBool("show", false);
    stopCounter();
    GameObject* go = offer_.panel.gameObject();
    // The delayed hiding needs a running routine, so a panel that is already inactive in the
    // hierarchy is switched off directly.
    if (go->activeInHierarchy()) offer_.panel.startRoutine(deactivateAfter(slideOutSeconds_));
    else go->setActive(false);
    offer_.onBuyComplete.raise();
    setTouchTargets(false);
}

void ReviveOfferFlow::close() {
    if (offer_.buyCompleted || !open_) return;
    open_ = false;
    offer_.requestingAdvert = false;
    offer_.panel.gameObject()->setActive(false);
    stopCounter();
    offer_.onClose.raise();
    // Reaches the texts and images although the panel is already off, because setTargets also
    // searches inactive children.
    setTouchTargets(false);
}

engine::Routine ReviveOfferFlow::deactivateAfter(float seconds) {
    co_await engine::wait::seconds(seconds);
    offer_.panel.gameObject()->setActive(false);
}

void ReviveOfferFlow::stopCounter() {
    if (!offer_.counter) return;
    offer_.counter->onCountFinish.reset();
    offer_.counter->stop = true;
}

void ReviveOfferFlow::setTouchTargets(bool isEnable) {
    setTargets<engine::Text>(offer_.panel.gameObject(), isEnable);
    setTargets<engine::Image>(offer_.panel.gameObject(), isEnable);
}
