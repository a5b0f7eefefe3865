#pragma once
// The root of a weapon preview (the looping picture of a stickman throwing the weapon, shown
// outside the duel). Its animation events play and stop the preview's particles and clear its
// trails.
#include "platform/core/core.h"

class WeaponAnimationController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<WeaponAnimationController>& t);

    /// Every particle system among the preview's children, inactive ones included.
    void StartParticle();
    void StopParticle();
    /// Clears every trail among the preview's children, inactive ones included.
    void StopTrail();
};
