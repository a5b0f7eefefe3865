#pragma once
// The shield, cloned from the resource "shield" below a fighter root by addShield. While it is
// up (active and not being torn down) projectiles and explosive objects do not harm its
// fighter. It mirrors itself for a left-facing body, starts its hide animation (animator bool
// "show" false) one second before the end and is destroyed after `duration` seconds.
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"

class StickmanArcherCharacter;

class ShieldController : public engine::Component {
public:
    /// The shield's own 2D collider, taken when the shield is created.
    engine::Ref<engine::Collider2D> objCollider;
    engine::Ref<StickmanArcherCharacter> archer;
    /// Seconds of game time the shield lasts; addShield sets it.
    float duration = 5.0f;

    static void reflect(engine::TypeBuilder<ShieldController>& t);

    void awake() override;
    void start() override;

private:
    /// Seconds before the end at which the hide animation starts.
    static constexpr float kHideSeconds = 1.0f;
    engine::Routine hideLater(float seconds);
};
