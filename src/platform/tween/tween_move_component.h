#pragma once
// An authored move of this object to `to` (world space, or the parent's with `local`).
#include "platform/tween/tween_component.h"

namespace engine {

class TweenMoveComponent : public TweenComponent {
public:
    Vec3 to{0, 0, 0};
    bool local = false;

    static void reflect(TypeBuilder<TweenMoveComponent>& t);

protected:
    Tween makeTween() override;
};

} // namespace engine
