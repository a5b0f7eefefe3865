#pragma once
// The relay on a fighter's body through which damage arrives: projectile hits and explosions
// call beHit, the fighter root listens to onBeHit.
#include "platform/core/core.h"
#include "platform/physics/collision_2d.h"

class CharacterDamageReceiver : public engine::Component {
public:
    /// (damage, the contact, or null when there is none).
    using DamageEvent = engine::Event<float, const engine::Collision2D*>;

    DamageEvent onBeHit;

    static void reflect(engine::TypeBuilder<CharacterDamageReceiver>& t);

    void beHit(float damage, const engine::Collision2D* collision) { onBeHit.raise(damage, collision); }
};
