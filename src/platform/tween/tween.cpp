/*
 * Each option is written straight into the core that all copies of a handle share. Once that core
 * is dead or absent, a call changes nothing and still returns the handle for chaining.
 */
#include "platform/tween/tween.h"

#include <cmath>

namespace engine {

Tween& Tween::ease(Ease e) {
    if (isActive()) {
        core_->ease = e;
        // Clears a curve set earlier, so the named ease is the only choice left.
        core_->curve.reset();
    }
    return *this;
}

Tween& Tween::ease(const AnimationCurve& curve) {
    if (isActive()) core_->curve = curve;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (isActive()) {
        // Any negative count becomes -1: -5 runs forever, 0 gives one pass, 3 stays 3.
        core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::delay(float seconds) {
    // NaN, infinite and negative delays become 0.
    if (isActive() && !core_->started) core_->delayLeft = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::useRealTime(bool realTime) {
    if (isActive()) core_->realTime = realTime;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (isActive()) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (isActive()) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::onKill(std::function<void()> fn) {
    if (isActive()) core_->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (isActive()) detail::endTween(*core_, complete, false);
}

} // namespace engine
