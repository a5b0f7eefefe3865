#pragma once
// Plays a knock when a body starts touching this object, louder for harder hits. Hits closer
// together than `MinimumSoundPeriod` (real time) make no sound and do not restart the period,
// so a body rattling on the ground does not drone.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class CollisionSoundController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Ref<engine::AudioClip> Clip;
    /// Impact speeds, world units/s: x is silent, y and above is full volume.
    engine::Vec2 ImpactVelocityRange{0.0f, 0.0f};
    /// Seconds of real time that must pass between two sounds.
    float MinimumSoundPeriod = 0.0f;
    /// Real time of the last sound, seconds since the run started.
    float LastSoundTime = 0.0f;

    /// The volume for an impact at `speed` world units/s: 0..1 across ImpactVelocityRange. With
    /// an empty range (y not above x) every impact faster than x is full volume.
    float volumeFor(float speed) const;

    static void reflect(engine::TypeBuilder<CollisionSoundController>& t);

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
};
