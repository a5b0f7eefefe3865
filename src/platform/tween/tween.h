#pragma once
// A handle to one running tween of the Tweens facility. Options chain and apply at once:
//   Tweens::move(coin, target, 0.7f).ease(Ease::Linear).delay(0.7f).onComplete([...] { ... });
// Defaults: ease OutQuad, one pass, no delay, game time (frozen at time scale 0).
// A handle outlives its tween harmlessly: once the tween is done every call does nothing.
#include "platform/anim/animation_curve.h"
#include "platform/anim/named_enum.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

class GameObject;

/// How passes follow each other: from the start again, back and forth, or each pass starting
/// where the previous one ended.
enum class LoopType { Restart, Yoyo, Incremental };
ENGINE_NAMED_ENUM_FIELD(LoopType, "Restart", "Yoyo", "Incremental");

namespace detail {
struct TweenCore {
    Ref<Object> target;
    Ref<GameObject> owner; // the target's object, for scene ends
    bool hasTarget = false;
    const Object* key = nullptr;
    float duration = 0.0f; // seconds of one pass
    float elapsed = 0.0f;  // seconds into the current pass
    float delayLeft = 0.0f;
    int loops = 1; // passes; -1 runs forever
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    bool realTime = false;
    bool started = false;
    bool dead = false;
    // What the kind of tween does: capture its start, write eased progress (plus whole passes
    // for incremental loops), clean up however it ends (`silent`: its target is gone).
    std::function<void()> begin;
    std::function<void(float eased, int passOffset, float rawProgress)> apply;
    std::function<void(bool silent)> end;
    std::function<void()> onUpdate, onComplete, onKill;
};
/// Ends a tween: with `complete` at its end value with onComplete; `silent` skips every callback.
void endTween(TweenCore& core, bool complete, bool silent);
} // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    /// Still running (or waiting for its delay).
    bool isActive() const { return core_ && !core_->dead; }

    Tween& ease(Ease ease);
    /// Progress through the curve over 0..1 (it may overshoot).
    Tween& ease(const AnimationCurve& curve);
    /// `count` passes (-1: forever; 0 counts as 1).
    Tween& loops(int count, LoopType type = LoopType::Restart);
    Tween& delay(float seconds);
    /// Real time keeps running while the game is paused.
    Tween& useRealTime(bool realTime = true);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);

    /// Ends the tween now; with `complete` it first jumps to its end and calls onComplete.
    /// onKill follows either way.
    void kill(bool complete = false);

    float duration() const { return core_ ? core_->duration : 0.0f; }
    /// Seconds into the current pass.
    float elapsed() const { return core_ ? core_->elapsed : 0.0f; }
    int completedLoops() const { return core_ ? core_->loopsDone : 0; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

} // namespace engine
