#pragma once
// Lets the particles below it outlive it: ReleaseParticles (an animation event) detaches every
// active particle system below it (and its own) into world space, each destroyed `LifeTime`
// seconds of game time later.
#include "platform/core/core.h"

class ParticlesToWorldspace : public engine::Component {
public:
    /// Seconds of game time the released particles live on; 0 removes them at the frame's end.
    float LifeTime = 0.0f;

    void ReleaseParticles();

    static void reflect(engine::TypeBuilder<ParticlesToWorldspace>& t);
};
