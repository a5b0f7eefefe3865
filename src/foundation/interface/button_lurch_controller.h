#pragma once
// A button that bounces and clicks on press and acts on release. With animateonEventTrigger (the
// default) it listens to the interface's pointer events through a relay on its object, so a
// scroll view around it keeps its drags and a drag cancels the click; otherwise it tests the
// primary pointer itself every frame against its rectangle seen through the main camera.
// The bounce ("Lurch" clip) plays on real time, so buttons bounce while the game is paused.
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_event_data.h"

#include <functional>
#include <string>

class ButtonLurchController : public engine::Component {
public:
    /// Raised on release over the button (also while this component is disabled).
    engine::Event<> onClicked;
    /// Raised on press (only while enabled).
    engine::Event<> onTouched;
    /// The clip player that carries the bounce (found or added when the object wakes).
    engine::Ref<engine::Animation> anim;
    /// The bounce clip ("Lurch" from the resources).
    engine::Ref<engine::AnimationClip> clip;
    /// Played once on press on the shared one-shot source ("click" from the resources).
    engine::Ref<engine::AudioClip> clickSound;
    /// True: the interface's pointer events; false: own per-frame test of the pointer.
    bool animateonEventTrigger = true;
    /// Bounces this transform instead of the button's own when set.
    engine::Ref<engine::Transform> LurchTransform;
    /// Play the bounce on press.
    bool Lurch = true;
    /// A press began inside the button (own-test mode).
    bool handon = false;

    /// Press: bounce, onTouched, click sound (only while enabled).
    void onPointerEnter(engine::PointerEventData& data);
    /// Release over the button: onClicked.
    void onPointerClicked(engine::PointerEventData& data);
    /// Plays `clipName` on `animation`; without `useTimeScale` it is driven on real time at the
    /// end of every frame. `onComplete` runs once the clip stopped.
    engine::Routine PlayAnimation(engine::Ref<engine::Animation> animation, std::string clipName, bool useTimeScale,
                                  std::function<void()> onComplete);

    void awake() override;
    void onEnable() override;
    void update() override;

    static void reflect(engine::TypeBuilder<ButtonLurchController>& t);

private:
    /// Whether a screen point lies strictly inside the button's rectangle (through the main camera).
    bool pointerInside(engine::Vec2 screen) const;
};
