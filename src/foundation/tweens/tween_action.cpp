/*
 * Feeds a callback with values interpolated over time. addTweenAction fills in a new component and
 * returns it, so the caller can set further options before start delivers the first value. update
 * then advances currentTime until the duration is reached, delivers the end value, runs onFinish
 * and requests destruction.
 */
#include "foundation/tweens/tween_action.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <algorithm>

void TweenAction::reflect(engine::TypeBuilder<TweenAction>& t) {
    t.field("duration", &TweenAction::duration);
    t.field("range", &TweenAction::range);
    t.field("_ignoreTimeScale", &TweenAction::_ignoreTimeScale);
    t.field("currentTime", &TweenAction::currentTime);
    t.field("clampDeltaTime", &TweenAction::clampDeltaTime);
}

TweenAction* TweenAction::addTweenAction(engine::GameObject* gameObject, std::function<void(float)> action,
                                         engine::Vec2 range, float duration,
                                         std::optional<engine::AnimationCurve> curve) {
    if (!gameObject) {
        engine::Log::error("addTweenAction: no object to tween on");
        return nullptr;
    }
    auto* tween = gameObject->addComponent<TweenAction>();
    tween->action = std::move(action);
    tween->range = range;
    tween->duration = duration;
    tween->curve = std::move(curve);
    return tween;
}

TweenAction* TweenAction::ignoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    return this;
}

void TweenAction::start() {
    if (onStart) onStart();
    if (action) action(range.x);
}

void TweenAction::update() {
    // Destruction is deferred, so this flag keeps a further update from finishing twice.
    if (finished_) return;
    float dt = _ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // With a limit of 0.05, a 0.4 s hitch advances the tween by 0.05: it lasts longer instead of
    // jumping.
    if (clampDeltaTime > 0) dt = std::clamp(dt, 0.0f, clampDeltaTime);
    // While game time is paused nothing is delivered, and even a tween of duration 0 waits.
    if (dt == 0.0f) return;
    currentTime += dt;
    if (currentTime >= duration) {
        finished_ = true;
        if (action) action(range.y);
        if (onFinish) onFinish();
        engine::destroy(this);
        return;
    }
    // The duration is above 0 here, since a positive currentTime is still below it. For a range of
    // 2 to 6 and 0.15 of 0.3 s run, t is 0.5 and the value without a curve is 4.
    float t = currentTime / duration;
    float value = curve ? engine::math::lerpUnclamped(range.x, range.y, curve->evaluate(t))
                        : engine::math::lerp(range.x, range.y, t);
    if (action) action(value);
}

void TweenAction::onDestroy() {
    if (onDestroyCallback) onDestroyCallback();
}
