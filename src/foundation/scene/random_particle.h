#pragma once
// A firework emitter over a rectangle: after a random delay of up to `periodMax` seconds, and
// then every `periodMin`..`periodMax` seconds of game time, it clones one of the particle systems
// below it (chosen at random, inactive ones included) at a random point of the rectangle's
// diagonal, plays the "FireWork" sound and removes the clone's particle system 2 s later.
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"

#include <vector>

class RandomParticle : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    /// Seconds of game time between two fireworks, at least and at most.
    float periodMin = 1.0f;
    float periodMax = 1.0f;
    engine::Ref<engine::AudioClip> fireSound;
    engine::Ref<engine::AudioSource> audioSource;

    /// Seconds of game time a spawned firework's particle system lives.
    static constexpr float kFireworkSeconds = 2.0f;

    void start() override;

    static void reflect(engine::TypeBuilder<RandomParticle>& t);

private:
    engine::Routine emit();
    void spawn();
};
