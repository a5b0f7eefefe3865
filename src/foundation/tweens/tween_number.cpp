/*
 * Eases a stored value frame by frame: setValueTo sets the target and the time left, and update
 * spends that time and reports each new value.
 */
#include "foundation/tweens/tween_number.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"

#include <algorithm>

void TweenNumber::reflect(engine::TypeBuilder<TweenNumber>& t) {
    t.field("param", &TweenNumber::param);
    t.field("valueTo", &TweenNumber::valueTo);
    t.field("duration", &TweenNumber::duration);
}

TweenNumber* TweenNumber::tweenNumber(engine::GameObject* gameObject, float param) {
    if (!gameObject) {
        engine::Log::error("tweenNumber: no object to tween on");
        return nullptr;
    }
    auto* number = gameObject->addComponent<TweenNumber>();
    number->param = param;
    number->valueTo = param;
    return number;
}

void TweenNumber::setValueTo(float to, float seconds) {
    if (seconds <= 0) {
        param = to;
        seconds = 0;
    }
    valueTo = to;
    duration = seconds;
}

void TweenNumber::update() {
    if (duration <= 0) return;
    float dt = engine::Time::deltaTime();
    // From 0 to 10 in 1 second with frames of 0.25, the shares 1/4, 1/3, 1/2 and 1 give 2.5, 5,
    // 7.5 and 10; the cap at 1 stops a long last frame from overshooting.
    param = engine::math::lerp(param, valueTo, std::min(dt / duration, 1.0f));
    if (onParamChanged) onParamChanged(param);
    duration -= dt;
}
