/*
 * Turns a press into a bounce, a sound and onTouched, and a release into onClicked. awake()
 * prepares the clip player and, in event mode, subscribes to the relay, which then calls the two
 * pointer handlers; otherwise update() polls the pointer, calls onPointerEnter() itself and raises
 * onClicked directly. Both ways share onPointerEnter(), which starts PlayAnimation() as a routine.
 * awake() has to run before the bounce can play, because it fills anim and registers the clip
 * there.
 */
#include "foundation/interface/button_lurch_controller.h"

#include "foundation/sound/sound_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/rect_transform.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"

namespace {
/// The bounce runs above every authored clip layer of the button.
constexpr int kLurchLayer = 100;
} // namespace

void ButtonLurchController::awake() {
    // A loaded sound or clip replaces the one set on the component; when the load fails, the value
    // already there stays in use.
    if (auto sound = engine::Resources::load<engine::AudioClip>("click")) clickSound = sound;
    else engine::Log::warning("ButtonLurchController: the sound \"click\" is missing");
    if (auto bounce = engine::Resources::load<engine::AnimationClip>("Lurch")) clip = bounce;
    else engine::Log::warning("ButtonLurchController: the clip \"Lurch\" is missing");

    // The clip player sits on the object that is to move, so with LurchTransform set the button's
    // own transform stays still.
    engine::GameObject* carrier = LurchTransform ? LurchTransform->gameObject() : gameObject();
    engine::Animation* player = carrier->getComponent<engine::Animation>();
    if (!player) player = carrier->addComponent<engine::Animation>();
    anim = engine::Ref<engine::Animation>(player);
    if (clip) {
        // Registered under the clip's own name, since onEnable() and PlayAnimation() address the
        // state by that name.
        if (engine::AnimationState* s = player->addClip(clip, clip->name())) {
            s->wrapMode = engine::WrapMode::Once;
            s->layer = kLurchLayer;
        }
    }

    if (animateonEventTrigger) {
        if (!getComponent<engine::Image>()) {
            // Invisible but touchable, so the whole rectangle takes the press.
            auto* image = gameObject()->addComponent<engine::Image>();
            image->color = engine::Color(1, 1, 1, 0);
        }
        auto* relay = getComponent<engine::EventTrigger>();
        // An event trigger already on the object is shared, so its other entries keep working.
        if (!relay) relay = gameObject()->addComponent<engine::EventTrigger>();
        // onPointerEnter() is bound to the press, not to the pointer moving over the button,
        // despite its name.
        relay->entry(engine::EventTriggerType::PointerDown).callback.add(this, [this](engine::PointerEventData& d) {
            onPointerEnter(d);
        });
        relay->entry(engine::EventTriggerType::PointerClick).callback.add(this, [this](engine::PointerEventData& d) {
            onPointerClicked(d);
        });
    }
}

void ButtonLurchController::onEnable() {
    // Show the rest pose: the bounce's first frame.
    if (!anim || !clip) return;
    const std::string& name = clip->name();
    // Sampling between play() and stop() writes the first frame into the transform without
    // starting a bounce. A button disabled halfway through one therefore comes back in its rest
    // pose.
    anim->rewind(name);
    anim->play(name);
    anim->sample();
    anim->stop(name);
}

void ButtonLurchController::onPointerEnter(engine::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    // Ends a bounce still running from an earlier press, so that two routines never drive the same
    // clip state.
    stopAllRoutines();
    // A listener of onTouched may destroy this button, so the reference is tested before any
    // member is read again.
    engine::Ref<ButtonLurchController> self(this);
    if (Lurch && anim && clip) startRoutine(PlayAnimation(anim, clip->name(), false, {}));
    onTouched.raise();
    if (!self) return;
    if (clickSound) {
        SoundController* sound = SoundController::i();
        if (sound && sound->AudioSource) sound->AudioSource->playOneShot(clickSound);
    }
}

void ButtonLurchController::onPointerClicked(engine::PointerEventData&) { onClicked.raise(); }

engine::Routine ButtonLurchController::PlayAnimation(engine::Ref<engine::Animation> animation, std::string clipName,
                                                     bool useTimeScale, std::function<void()> onComplete) {
    if (!animation) co_return;
    animation->play(clipName);
    if (useTimeScale) co_return;
    float progress = 0.0f;
    while (true) {
        // Each pass comes after the frame's other work, so the pose sampled here replaces what the
        // player's own game-time step wrote.
        co_await engine::wait::endOfFrame();
        // The player or its state can vanish while the routine waits, so both are looked up again
        // every frame.
        engine::AnimationState* s = animation ? animation->state(clipName) : nullptr;
        if (!s) co_return;
        progress += engine::Time::unscaledDeltaTime();
        float length = s->length();
        // A clip without length has no position to compute; leaving here also avoids the division
        // by zero below.
        if (length <= 0.0f) {
            animation->stop(clipName);
            break;
        }
        if (!s->enabled) animation->play(clipName); // its own game-time step may have ended it
        // Position as a fraction of the clip: 0.1 s into a clip of 0.5 s gives 0.2, whatever the
        // time scale is.
        s->setNormalizedTime(progress / length);
        animation->sample();
        if (progress >= length) {
            if (s->wrapMode == engine::WrapMode::Loop) {
                // The overshoot is dropped: at 0.52 s of a 0.5 s clip the next round counts from
                // 0, not from 0.02.
                progress = 0.0f;
            } else {
                animation->stop(clipName);
                break;
            }
        }
    }
    if (onComplete) onComplete();
}

bool ButtonLurchController::pointerInside(engine::Vec2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    engine::RectTransform* rt = rectTransform();
    if (!cam || !rt) return false;
    engine::Vec3 p = cam->screenToWorldPoint({screen.x, screen.y, 0.0f});
    engine::Rect r = rt->rect();
    // Two opposite corners are compared along the world axes, which presumes a rectangle that is
    // neither rotated nor mirrored. With corners at x -1 and 1, a point at 0.99 is inside and one
    // at 1 is not.
    engine::Vec3 a = rt->transformPoint({r.x, r.y, 0.0f});
    engine::Vec3 b = rt->transformPoint({r.xMax(), r.yMax(), 0.0f});
    return p.x > a.x && p.x < b.x && p.y > a.y && p.y < b.y;
}

void ButtonLurchController::update() {
    if (animateonEventTrigger) return;
    if (engine::Input::getMouseButtonDown(0)) {
        if (pointerInside(engine::Input::mousePosition())) {
            engine::PointerEventData data;
            data.position = engine::Input::mousePosition();
            engine::Ref<ButtonLurchController> self(this);
            onPointerEnter(data);
            if (!self) return;
            handon = true;
        } else {
            handon = false;
        }
    }
    // Tested after the press, so a press and release that arrive in the same frame still make a
    // click.
    if (engine::Input::getMouseButtonUp(0)) {
        bool inside = pointerInside(engine::Input::mousePosition());
        bool pressed = handon;
        // Cleared before the event, because a listener may destroy the button and nothing here may
        // touch it afterwards.
        handon = false;
        if (inside && pressed) onClicked.raise();
    }
}

void ButtonLurchController::reflect(engine::TypeBuilder<ButtonLurchController>& t) {
    t.field("onClicked", &ButtonLurchController::onClicked);
    t.field("onTouched", &ButtonLurchController::onTouched);
    t.field("anim", &ButtonLurchController::anim);
    t.field("clip", &ButtonLurchController::clip);
    t.field("clickSound", &ButtonLurchController::clickSound);
    t.field("animateonEventTrigger", &ButtonLurchController::animateonEventTrigger);
    t.field("LurchTransform", &ButtonLurchController::LurchTransform);
    t.field("Lurch", &ButtonLurchController::Lurch);
    t.field("handon", &ButtonLurchController::handon);
}
