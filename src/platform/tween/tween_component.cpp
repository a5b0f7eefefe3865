/*
 * Runs one tween at a time for a component: the subclass builds it in makeTween(), and play() then
 * puts the authored options on it.
 */
#include "platform/tween/tween_component.h"

namespace engine {

void TweenComponent::reflect(TypeBuilder<TweenComponent>& t) {
    t.field("duration", &TweenComponent::duration);
    t.field("ease", &TweenComponent::ease);
    t.field("loops", &TweenComponent::loops);
    t.field("loopType", &TweenComponent::loopType);
    t.field("delay", &TweenComponent::delay);
    t.field("useRealTime", &TweenComponent::useRealTime);
    t.field("playOnStart", &TweenComponent::playOnStart);
    t.method("play", &TweenComponent::play);
    t.method("stop", &TweenComponent::stop);
}

void TweenComponent::play() {
    // Replacing the handle would not end the old tween, so it is killed first.
    tween_.kill();
    tween_ = makeTween();
    // Duration is not set here; makeTween() has to apply it.
    tween_.ease(ease).loops(loops, loopType).delay(delay).useRealTime(useRealTime);
}

void TweenComponent::start() {
    if (playOnStart) play();
}

void TweenComponent::onDestroy() { tween_.kill(); }

} // namespace engine
