#pragma once
// A float tween on the physics step: `action` gets `range.x` once before the first frame, then
// the straight interpolation after every fixed step, and exactly `range.y` on the last one,
// after which the component removes itself.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

#include <functional>

class TweenActionFixedUpdate : public engine::Component {
public:
    /// Seconds of game time.
    float duration = 0.0f;
    /// x is the start value, y the end value.
    engine::Vec2 range{0.0f, 0.0f};
    /// Seconds run so far.
    float currentTime = 0.0f;
    std::function<void(float)> action;

    static void reflect(engine::TypeBuilder<TweenActionFixedUpdate>& t);

    static TweenActionFixedUpdate* addTweenAction(engine::GameObject* gameObject, std::function<void(float)> action,
                                                  engine::Vec2 range, float duration);

    void start() override;
    void fixedUpdate() override;

private:
    // Several fixed steps can run in one frame before the removal is carried out.
    bool finished_ = false;
};
