#pragma once
// A blood burst: the root of the "Blood" resource, with a particle system on its child
// "BloodParticleSystem". Whoever clones it sets angle, duration and rate scale first; before its
// first frame the burst tunes its particles, plays them once and removes itself when the last
// particle has lived out (duration + lifeTime seconds after it starts).
#include "platform/anim/particle_system.h"
#include "platform/core/core.h"

class BloodController : public engine::Component {
public:
    /// Direction of the spray, degrees counter-clockwise from +x.
    float angle = 0.0f;
    /// Seconds of emission.
    float duration = 1.0f;
    /// Seconds each particle lives.
    float lifeTime = 5.0f;
    /// Factor on the authored emission rate.
    float rateOverTimeScale = 1.0f;
    /// The particles of the child "BloodParticleSystem", found when the burst starts.
    engine::Ref<engine::ParticleSystem> particle;

    static void reflect(engine::TypeBuilder<BloodController>& t);

    /// Kept for the scene data; a burst has no collisions to switch.
    void enableCollision(bool) {}

    void start() override;
};
