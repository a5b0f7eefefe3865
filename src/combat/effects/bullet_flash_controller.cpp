/*
 * Registers the flash's fields under their own names; the component holds only this data, and its
 * start() hands the component to ShotFlight, which runs the flight.
 */
#include "combat/effects/bullet_flash_controller.h"

void BulletFlashController::reflect(engine::TypeBuilder<BulletFlashController>& t) {
    t.field("duration", &BulletFlashController::duration);
    t.field("MuzzleParticle", &BulletFlashController::MuzzleParticle);
    t.field("ProjectileParticle", &BulletFlashController::ProjectileParticle);
    t.field("ImpactParticle", &BulletFlashController::ImpactParticle);
    t.field("DestinationLocalPosition", &BulletFlashController::DestinationLocalPosition);
    t.field("Destination", &BulletFlashController::Destination);
    t.field("onUpdate", &BulletFlashController::onUpdate);
}
