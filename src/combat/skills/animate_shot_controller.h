#pragma once
// The flight of a particle shot: muzzle, projectile and impact particles. Before its first frame
// the muzzle turns towards the impact and the muzzle and projectile particles play; over
// `duration` the impact point follows its destination (kept in the destination's own frame, so
// it moves with a moving target) and the projectile particles travel from the muzzle to it; at
// the end the impact particles play and the shot removes itself 0.5 s later. A shot whose
// destination went during the flight removes itself at once.
//
// Times are seconds of game time.
#include "foundation/tweens/tween_action.h"
#include "platform/core/core.h"

class AnimateShotController : public engine::Component {
public:
    /// Flight time.
    float duration = 0.0f;
    engine::Ref<engine::Transform> MuzzleParticle;
    engine::Ref<engine::Transform> ProjectileParticle;
    engine::Ref<engine::Transform> ImpactParticle;
    /// The impact point in Destination's frame.
    engine::Vec3 DestinationLocalPosition{0, 0, 0};
    engine::Ref<engine::Transform> Destination;
    /// Raised on every flight step.
    engine::Event<> onUpdate;

    /// Seconds the shot stays after its arrival.
    static constexpr float kLingerSeconds = 0.5f;

    static void reflect(engine::TypeBuilder<AnimateShotController>& t);

    /// Plays (Stop: stops) every particle system below `particles`, inactive ones included.
    static void Play(engine::Transform* particles);
    static void Stop(engine::Transform* particles);

    void start() override;
};

/// The flight both particle shots share (AnimateShotController, BulletFlashController). A shot
/// whose destination or impact went during the flight removes itself at once.
class ShotFlight {
public:
    template <class Shot>
    static void start(Shot& shot) {
        begin(shot, shot.MuzzleParticle.get(), shot.ProjectileParticle.get(), shot.ImpactParticle.get());
        engine::Ref<Shot> self(&shot);
        TweenAction* tween = TweenAction::addTweenAction(
            shot.gameObject(),
            [self](float value) {
                if (Shot* s = self.get())
                    step(*s, value, s->MuzzleParticle.get(), s->ProjectileParticle.get(), s->ImpactParticle.get(),
                         s->Destination.get(), s->DestinationLocalPosition, s->onUpdate);
            },
            {0.0f, 1.0f}, shot.duration);
        tween->onFinish = [self] {
            if (Shot* s = self.get()) arrive(*s, s->ProjectileParticle.get(), s->ImpactParticle.get());
        };
    }

private:
    static void begin(engine::Component& shot, engine::Transform* muzzle, engine::Transform* projectile,
                      engine::Transform* impact);
    static void step(engine::Component& shot, float value, engine::Transform* muzzle, engine::Transform* projectile,
                     engine::Transform* impact, engine::Transform* destination, engine::Vec3 destinationLocal,
                     engine::Event<>& onUpdate);
    static void arrive(engine::Component& shot, engine::Transform* projectile, engine::Transform* impact);
};
