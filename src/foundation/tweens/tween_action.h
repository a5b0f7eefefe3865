#pragma once
// A float tween that code attaches to an object to drive any value from `range.x` to `range.y`
// over `duration` seconds, on game or real time, optionally through an easing curve. The value
// goes to `action` once before the first frame and every frame after; the last call always
// carries exactly `range.y`, then the component removes itself (the object stays).
//
//   TweenAction::addTweenAction(go, [img](float a) { ... }, {0, 1}, 0.3f)->ignoreTimeScale(true);
#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

#include <functional>
#include <optional>

class TweenAction : public engine::Component {
public:
    /// Seconds; 0 or less delivers the end value on the first frame with a step above 0.
    float duration = 0.0f;
    /// x is the start value, y the end value.
    engine::Vec2 range{0.0f, 0.0f};
    /// Over 0..1; may overshoot (the value is not clamped then). Absent: straight and clamped.
    std::optional<engine::AnimationCurve> curve;
    /// False: game time (frozen while paused); true: real time.
    bool _ignoreTimeScale = false;
    /// Seconds run so far.
    float currentTime = 0.0f;
    /// The largest step taken per frame, seconds, when above 0.
    float clampDeltaTime = -1.0f;

    std::function<void(float)> action;
    std::function<void()> onStart;
    std::function<void()> onFinish;
    /// Called when the component goes, however that happens (finish, destroy, object or scene).
    std::function<void()> onDestroyCallback;

    static void reflect(engine::TypeBuilder<TweenAction>& t);

    /// A new tween on `gameObject`; set the callbacks and `clampDeltaTime` before the next frame.
    static TweenAction* addTweenAction(engine::GameObject* gameObject, std::function<void(float)> action,
                                       engine::Vec2 range, float duration,
                                       std::optional<engine::AnimationCurve> curve = std::nullopt);
    /// Chooses real (true) or game (false) time; returns this tween for chaining.
    TweenAction* ignoreTimeScale(bool _ignoreTimeScale);

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool finished_ = false;
};
