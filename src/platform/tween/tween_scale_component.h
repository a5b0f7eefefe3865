#pragma once
// An authored scaling of this object to the local scale `to`.
#include "platform/tween/tween_component.h"

namespace engine {

class TweenScaleComponent : public TweenComponent {
public:
    Vec3 to{1, 1, 1};

    static void reflect(TypeBuilder<TweenScaleComponent>& t);

protected:
    Tween makeTween() override;
};

} // namespace engine
