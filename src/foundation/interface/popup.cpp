#include "foundation/interface/popup.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

void Popup::Event::reflect(engine::TypeBuilder<Event>& t) {
    t.field("onPotentialShow", &Event::onPotentialShow);
    t.field("onShow", &Event::onShow);
    t.field("onPotentialHide", &Event::onPotentialHide);
    t.field("onHide", &Event::onHide);
}

engine::Animator* Popup::anim() {
    if (!_anim) _anim = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
    if (!_anim && !warnedNoAnimator_) {
        warnedNoAnimator_ = true;
        engine::Log::warning("Popup '" + gameObject()->name() + "' has no Animator; it shows and hides at once");
    }
    return _anim.get();
}

void Popup::show() {
    engine::Ref<Popup> self(this);
    popupEvent.onPotentialShow.raise();
    if (!self) return;
    if (hideWatch_) {
        stopRoutine(hideWatch_);
        hideWatch_ = {};
    }
    gameObject()->setActive(true);
    if (engine::Animator* a = anim()) a->setBool("show", true);
    popupEvent.onShow.raise();
}

void Popup::hide() {
    engine::Ref<Popup> self(this);
    popupEvent.onPotentialHide.raise();
    if (!self) return;
    engine::Animator* a = anim();
    if (a) a->setBool("show", false);
    popupEvent.onHide.raise();
    if (!self || !gameObject()->activeInHierarchy() || isDestroyPending()) return;
    if (!a || !a->controller) {
        fullyHide();
        return;
    }
    if (hideWatch_) stopRoutine(hideWatch_);
    hideWatch_ = startRoutine(watchHideEnd());
}

void Popup::fullyHide() {
    if (hideWatch_) {
        stopRoutine(hideWatch_);
        hideWatch_ = {};
    }
    gameObject()->setActive(false);
}

void Popup::fullyDestroy() { engine::destroy(gameObject()); }

engine::Routine Popup::watchHideEnd() {
    // The animator takes the transition in the first animation step after hide() (this frame's
    // when hide() came before it, else the next frame's); routines resume before that step, so
    // from the second frame on the current state is the hide state. Its end event (if any)
    // fires in the step in which its time reaches the clip's end, before this resumes again.
    co_await engine::wait::nextFrame();
    co_await engine::wait::nextFrame();
    while (true) {
        engine::Animator* a = _anim.get();
        if (!a || !a->controller) break;
        if (a->getBool("show")) co_return; // shown again meanwhile
        if (!a->isInTransition()) {
            const engine::AnimatorController& c = *a->controller;
            int s = c.findState(a->getCurrentStateName());
            bool hasClip = s >= 0 && c.states[static_cast<size_t>(s)].clip &&
                           c.states[static_cast<size_t>(s)].clip->length > 0;
            if (!hasClip || a->getCurrentNormalizedTime() >= 1.0f) break;
        }
        co_await engine::wait::nextFrame();
    }
    hideWatch_ = {};
    engine::Log::warning("Popup '" + gameObject()->name() +
                         "': the hide animation ended without calling fullyHide; hiding it now");
    gameObject()->setActive(false);
}

void Popup::reflect(engine::TypeBuilder<Popup>& t) {
    t.field("_anim", &Popup::_anim);
    t.field("popupEvent", &Popup::popupEvent);
    t.method("show", &Popup::show);
    t.method("hide", &Popup::hide);
    t.method("fullyHide", &Popup::fullyHide);
    t.method("fullyDestroy", &Popup::fullyDestroy);
}
