/*
 * Drives a callback on the fixed step: addTweenAction attaches and fills the component, start
 * reports the first value, and fixedUpdate advances the clock until it ends the run.
 */
#include "foundation/tweens/tween_action_fixed_update.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

void TweenActionFixedUpdate::reflect(engine::TypeBuilder<TweenActionFixedUpdate>& t) {
    t.field("duration", &TweenActionFixedUpdate::duration);
    t.field("range", &TweenActionFixedUpdate::range);
    t.field("currentTime", &TweenActionFixedUpdate::currentTime);
}

TweenActionFixedUpdate* TweenActionFixedUpdate::addTweenAction(engine::GameObject* gameObject,
                                                               std::function<void(float)> action, engine::Vec2 range,
                                                               float duration) {
    if (!gameObject) {
        engine::Log::error("addTweenAction: no object to tween on");
        return nullptr;
    }
    auto* tween = gameObject->addComponent<TweenActionFixedUpdate>();
    tween->action = std::move(action);
    tween->range = range;
    tween->duration = duration;
    return tween;
}

void TweenActionFixedUpdate::start() {
    if (action) action(range.x);
}

void TweenActionFixedUpdate::fixedUpdate() {
    if (finished_) return;
    currentTime += engine::Time::fixedDeltaTime();
    // Testing the end before dividing keeps a zero duration out of the division. With duration
    // 0.05 and steps of 0.02, the callback gets 40% and 80% of the way, then the third step lands
    // on range.y.
    if (duration <= currentTime) {
        finished_ = true;
        if (action) action(range.y);
        engine::destroy(this);
        return;
    }
    if (action) action(engine::math::lerp(range.x, range.y, currentTime / duration));
}
