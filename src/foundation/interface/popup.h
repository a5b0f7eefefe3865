#pragma once
// An animated dialog on a root object that carries an Animator with a bool parameter "show".
// show() activates the object and lets the animator play it in; hide() lets it play out, and the
// hide clip's end event calls fullyHide (deactivate) or fullyDestroy (destroy). Authored popups
// animate on unscaled time, so they open and close while the game is paused.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

class Popup : public engine::Component {
public:
    /// The four moments screens listen to, set in the scene data.
    struct Event {
        engine::Event<> onPotentialShow;
        engine::Event<> onShow;
        engine::Event<> onPotentialHide;
        engine::Event<> onHide;
        static void reflect(engine::TypeBuilder<Event>& t);
    };

    /// Looked up on this object on first use (see anim()).
    engine::Ref<engine::Animator> _anim;
    Event popupEvent;

    /// The animator of this object, cached; null (logged once) when it has none.
    engine::Animator* anim();

    void show();
    /// Fires onPotentialHide and onHide at once; the object goes when the hide clip ends.
    void hide();
    /// Deactivates the popup's object (the hide clip's end event).
    void fullyHide();
    /// Destroys the popup's object (the end event of popups made for one use).
    void fullyDestroy();

    static void reflect(engine::TypeBuilder<Popup>& t);

private:
    /// Ends the popup when its hide clip played out without calling an end method, so a
    /// forgotten event never leaves an invisible dialog over the screen taking the touches.
    engine::Routine watchHideEnd();
    engine::RoutineHandle hideWatch_;
    bool warnedNoAnimator_ = false;
};
