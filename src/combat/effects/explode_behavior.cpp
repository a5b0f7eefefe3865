/*
 * Gives an explosion picture a fixed life from start(); PlayParticle leaves the original untouched
 * and relies on the active copy running that same start().
 */
#include "combat/effects/explode_behavior.h"

#include "combat/effects/effect_placement.h"

void ExplodeBehavior::reflect(engine::TypeBuilder<ExplodeBehavior>& t) {
    t.method("PlayParticle", &ExplodeBehavior::PlayParticle);
}

void ExplodeBehavior::start() {
    EffectPlacement::moveBelowCanvas(gameObject());
    engine::destroy(gameObject(), kLifeSeconds);
}

void ExplodeBehavior::PlayParticle() { EffectPlacement::playCopy(gameObject(), gameObject()); }
