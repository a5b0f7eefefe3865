#pragma once
// A number that eases towards a target on game time: each frame it covers the share
// dt / (time left) of the remaining distance, so it arrives when the time is up; every change
// is reported through `onParamChanged`.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

#include <functional>

class TweenNumber : public engine::Component {
public:
    /// The current value.
    float param = 0.0f;
    float valueTo = 0.0f;
    /// Seconds left to reach `valueTo`.
    float duration = 0.0f;
    std::function<void(float)> onParamChanged;

    static void reflect(engine::TypeBuilder<TweenNumber>& t);

    /// A new number on `gameObject`, resting at `param`.
    static TweenNumber* tweenNumber(engine::GameObject* gameObject, float param);
    /// Heads for `to` over `duration` seconds; 0 or less jumps there at once without a report.
    void setValueTo(float to, float duration);

    void update() override;
};
