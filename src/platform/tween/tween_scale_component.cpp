/*
 * Exposes `to` to reflection and, on request, builds a scale tween from it and the inherited
 * duration.
 */
#include "platform/tween/tween_scale_component.h"

#include "platform/tween/tweens.h"

namespace engine {

void TweenScaleComponent::reflect(TypeBuilder<TweenScaleComponent>& t) {
    t.base<TweenComponent>();
    t.field("to", &TweenScaleComponent::to);
}

Tween TweenScaleComponent::makeTween() { return Tweens::scale(transform(), to, duration); }

} // namespace engine
