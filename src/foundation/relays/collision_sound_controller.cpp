/*
 * Plays a one-shot clip when a collision starts, limited in rate by real time. onCollisionEnter2D
 * checks the time since the last accepted hit, then passes the impact speed to volumeFor.
 */
#include "foundation/relays/collision_sound_controller.h"

#include "platform/core/time.h"
#include "platform/physics/collision_2d.h"

#include <algorithm>
#include <cmath>

float CollisionSoundController::volumeFor(float speed) const {
    float silent = ImpactVelocityRange.x;
    float loud = ImpactVelocityRange.y;
    // A range of zero width would divide by zero; authored scenes leave it at (0, 0) by default.
    if (!(loud > silent)) return speed > silent ? 1.0f : 0.0f;
    // With a range of (2, 10), speed 4 gives 0.25.
    float v = (speed - silent) / (loud - silent);
    // clamp would let NaN through, so non-finite values become silence first.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void CollisionSoundController::onCollisionEnter2D(const engine::Collision2D& collision) {
    float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (!(MinimumSoundPeriod < now - LastSoundTime)) return;
    // Stored before the volume is known, so an accepted hit of zero volume also starts a new
    // period.
    LastSoundTime = now;
    float speed = glm::length(collision.relativeVelocity());
    if (AudioSource && Clip) AudioSource->playOneShot(Clip, volumeFor(speed));
}

void CollisionSoundController::reflect(engine::TypeBuilder<CollisionSoundController>& t) {
    t.field("AudioSource", &CollisionSoundController::AudioSource);
    t.field("Clip", &CollisionSoundController::Clip);
    t.field("ImpactVelocityRange", &CollisionSoundController::ImpactVelocityRange);
    t.field("MinimumSoundPeriod", &CollisionSoundController::MinimumSoundPeriod);
    t.field("LastSoundTime", &CollisionSoundController::LastSoundTime);
}
