#pragma once
// A shatter picture: it lives as long as its particle system (the first among its children when
// none is authored) and then goes. PlayParticle, called on the inactive picture inside a
// template, shows an active copy of it where it stands, below the nearest canvas.
#include "platform/anim/particle_system.h"
#include "platform/core/core.h"

class BottleBreakAnimation : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;

    static void reflect(engine::TypeBuilder<BottleBreakAnimation>& t);

    void PlayParticle();

    void start() override;
    void update() override;
};
