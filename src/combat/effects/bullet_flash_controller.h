#pragma once
// A particle shot from a muzzle to an impact point that templates may carry: the same flight as
// AnimateShotController (see there), including its quiet end when the destination goes.
#include "combat/skills/animate_shot_controller.h"
#include "platform/core/core.h"

class BulletFlashController : public engine::Component {
public:
    /// Flight time, seconds of game time.
    float duration = 0.0f;
    engine::Ref<engine::Transform> MuzzleParticle;
    engine::Ref<engine::Transform> ProjectileParticle;
    engine::Ref<engine::Transform> ImpactParticle;
    /// The impact point in Destination's frame.
    engine::Vec3 DestinationLocalPosition{0, 0, 0};
    engine::Ref<engine::Transform> Destination;
    engine::Event<> onUpdate;

    static void reflect(engine::TypeBuilder<BulletFlashController>& t);

    static void Play(engine::Transform* particles) { AnimateShotController::Play(particles); }
    static void Stop(engine::Transform* particles) { AnimateShotController::Stop(particles); }

    void start() override { ShotFlight::start(*this); }
};
