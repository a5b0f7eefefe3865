#pragma once
// The bottle preview: the throw's animation events show and hide the flying bottle and,
// from 0.5 s of real time after the preview appeared, burst it into its shatter picture.
#include "combat/effects/bottle_break_animation.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"

class BottleBreakAnimationController : public engine::Component {
public:
    /// The flying bottle.
    engine::Ref<engine::Image> image;
    /// The inactive shatter picture (named as the preview templates know it).
    engine::Ref<::BottleBreakAnimation> BottleBreakAnimation;
    /// Real time of the component's first frame; 0 until then.
    float startTime = 0.0f;

    static void reflect(engine::TypeBuilder<BottleBreakAnimationController>& t);

    void StartShoot();
    void EndShoot();

    void update() override;
};
