#pragma once
// A damaging explosion (the grenade's burst): once before its first frame it moves below the
// nearest interface canvas above it, deals 67 to every damage receiver with a collider inside
// the circle of its child "Physic" (each receiver once, whatever the number of its colliders;
// shields do not stop it) and goes 0.3 s later.
#include "platform/core/core.h"

class ExplodeBehavior2 : public engine::Component {
public:
    static constexpr float kDamage = 67.0f;
    static constexpr float kLifeSeconds = 0.3f;

    static void reflect(engine::TypeBuilder<ExplodeBehavior2>& t);

    /// The damage step; true when it reached at least one receiver.
    bool calculateExplosion();

    void start() override;
};
