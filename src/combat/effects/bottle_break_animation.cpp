/*
 * Ends its object once the particle system is missing or no longer alive, and spawns playing
 * copies of an inactive template picture through EffectPlacement.
 */
#include "combat/effects/bottle_break_animation.h"

#include "combat/effects/effect_placement.h"

void BottleBreakAnimation::reflect(engine::TypeBuilder<BottleBreakAnimation>& t) {
    t.field("particleSystem", &BottleBreakAnimation::particleSystem);
    t.method("PlayParticle", &BottleBreakAnimation::PlayParticle);
}

void BottleBreakAnimation::start() {
    if (!particleSystem) particleSystem = getComponentInChildren<engine::ParticleSystem>(true);
}

void BottleBreakAnimation::update() {
    if (!particleSystem || !particleSystem->isAlive()) engine::destroy(gameObject());
}

void BottleBreakAnimation::PlayParticle() {
    engine::GameObject* copy = EffectPlacement::playCopy(gameObject(), gameObject());
    if (!copy) return;
    if (auto* shatter = copy->getComponent<BottleBreakAnimation>()) {
        // Set here rather than left to start(), which fills the reference only when it is empty,
        // so that update() on the copy watches the copy's own particles.
        shatter->particleSystem = copy->getComponentInChildren<engine::ParticleSystem>(true);
        if (shatter->particleSystem) shatter->particleSystem->play();
    }
}
