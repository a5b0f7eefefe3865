#pragma once
// The grenade preview: the throw's animation events show and hide the flying grenade and,
// from 0.5 s of real time after the preview appeared, burst it into its explosion picture.
#include "combat/effects/explode_behavior.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"

class GrenadeExplodeAnimationController : public engine::Component {
public:
    /// The flying grenade.
    engine::Ref<engine::Image> image;
    /// The inactive explosion picture (named as the preview templates know it).
    engine::Ref<ExplodeBehavior> BottleBreakAnimation;
    /// Real time of the component's first frame; 0 until then.
    float startTime = 0.0f;

    static void reflect(engine::TypeBuilder<GrenadeExplodeAnimationController>& t);

    void StartShoot();
    void EndShoot();

    void update() override;
};
