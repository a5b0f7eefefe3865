/*
 * Offers the preview's effects to animation events by name. Each call searches the children
 * afresh, so effects added or removed since the last event are taken into account.
 */
#include "combat/templates/weapon_animation_controller.h"

#include "platform/anim/particle_system.h"
#include "platform/anim/trail_renderer.h"

void WeaponAnimationController::reflect(engine::TypeBuilder<WeaponAnimationController>& t) {
    t.method("StartParticle", &WeaponAnimationController::StartParticle);
    t.method("StopParticle", &WeaponAnimationController::StopParticle);
    t.method("StopTrail", &WeaponAnimationController::StopTrail);
}

void WeaponAnimationController::StartParticle() {
    for (auto* p : getComponentsInChildren<engine::ParticleSystem>(true)) p->play(false);
}

void WeaponAnimationController::StopParticle() {
    for (auto* p : getComponentsInChildren<engine::ParticleSystem>(true)) p->stop(false);
}

void WeaponAnimationController::StopTrail() {
    // Wipes what the trails have drawn so far; the renderers themselves stay enabled.
    for (auto* t : getComponentsInChildren<engine::TrailRenderer>(true)) t->clear();
}
