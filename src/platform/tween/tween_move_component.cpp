/*
 * Exposes `to` and `local` to reflection and builds the tween on request, choosing local or world
 * space at the moment makeTween() runs.
 */
#include "platform/tween/tween_move_component.h"

#include "platform/tween/tweens.h"

namespace engine {

void TweenMoveComponent::reflect(TypeBuilder<TweenMoveComponent>& t) {
    t.base<TweenComponent>();
    t.field("to", &TweenMoveComponent::to);
    t.field("local", &TweenMoveComponent::local);
}

Tween TweenMoveComponent::makeTween() {
    return local ? Tweens::moveLocal(transform(), to, duration) : Tweens::move(transform(), to, duration);
}

} // namespace engine
