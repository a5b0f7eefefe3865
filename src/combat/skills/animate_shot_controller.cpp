/*
 * Flies a particle shot by means of a tween on the shot's own object. The component's start hands
 * it to ShotFlight, which aims the muzzle once, then lets the tween drive step with a value from 0
 * to 1 and arrive at the end. The creator must place the muzzle before start runs, because the aim
 * is taken there, and set Destination before the first step, which otherwise removes the shot.
 */
#include "combat/skills/animate_shot_controller.h"

#include "platform/anim/particle_system.h"

#include <cmath>

void AnimateShotController::reflect(engine::TypeBuilder<AnimateShotController>& t) {
    t.field("duration", &AnimateShotController::duration);
    t.field("MuzzleParticle", &AnimateShotController::MuzzleParticle);
    t.field("ProjectileParticle", &AnimateShotController::ProjectileParticle);
    t.field("ImpactParticle", &AnimateShotController::ImpactParticle);
    t.field("DestinationLocalPosition", &AnimateShotController::DestinationLocalPosition);
    t.field("Destination", &AnimateShotController::Destination);
    t.field("onUpdate", &AnimateShotController::onUpdate);
}

void AnimateShotController::Play(engine::Transform* particles) {
    if (!particles) return;
    for (auto* p : particles->gameObject()->getComponentsInChildren<engine::ParticleSystem>(true)) p->play(false);
}

void AnimateShotController::Stop(engine::Transform* particles) {
    if (!particles) return;
    for (auto* p : particles->gameObject()->getComponentsInChildren<engine::ParticleSystem>(true)) p->stop(false);
}

void AnimateShotController::start() { ShotFlight::start(*this); }

void ShotFlight::begin(engine::Component&, engine::Transform* muzzle, engine::Transform* projectile,
                       engine::Transform* impact) {
    if (muzzle && impact) {
        // Equal positions in the plane give no direction, so the muzzle then keeps its rotation.
        // Example: an impact 10 units to the right gives 0 degrees, and the rotation of -90 turns
        // up onto +x.
        engine::Vec3 d = impact->position() - muzzle->position();
        if (d.x != 0.0f || d.y != 0.0f) {
            // Our emitters spray about their up direction, so the muzzle's up is turned onto the
            // line of fire (where a 3D emitter would be turned a quarter about y).
            float degrees = std::atan2(d.y, d.x) * 57.29578f;
            muzzle->setRotation(engine::math::rotationZ(degrees - 90.0f));
        }
    }
    AnimateShotController::Play(muzzle);
    AnimateShotController::Play(projectile);
}

void ShotFlight::step(engine::Component& shot, float value, engine::Transform* muzzle, engine::Transform* projectile,
                      engine::Transform* impact, engine::Transform* destination, engine::Vec3 destinationLocal,
                      engine::Event<>& onUpdate) {
    // An object marked for destruction can still be reached through its reference, so the pending
    // mark is tested as well as null.
    if (!destination || !impact || destination->gameObject()->isDestroyPending()) {
        engine::destroy(shot.gameObject());
        return;
    }
    // Listeners run before the particles move, so they still see the positions of the previous
    // step.
    onUpdate.raise();
    impact->setPosition(destination->transformPoint(destinationLocal));
    if (projectile && muzzle) {
        engine::Vec3 a = muzzle->position(), b = impact->position();
        // The end point is read afresh, so the path bends with a moving target. With the muzzle at
        // x 0, the impact at x 8 and value 0.25, the projectile stands at x 2.
        projectile->setPosition(a + (b - a) * value);
    }
}

void ShotFlight::arrive(engine::Component& shot, engine::Transform* projectile, engine::Transform* impact) {
    // A step may already have removed the shot; it must not then show an impact.
    if (shot.gameObject()->isDestroyPending()) return;
    AnimateShotController::Stop(projectile);
    AnimateShotController::Play(impact);
    engine::destroy(shot.gameObject(), AnimateShotController::kLingerSeconds);
}
