#pragma once
// The snowball: it bursts once, on its first solid contact, on touching a trigger whose object's
// name holds "boom", or when its hit event calls beMirror. At the end of that frame (and one more
// game-time step) the listed components go, the trails stop, the burst particles play, the ball
// picture goes, the projectile behaviour and animator go, and the burst moves below the nearest
// canvas on the "UI" layer; it is removed 5 s later.
#include "combat/projectile/arrow_controller.h"
#include "platform/anim/particle_system.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"

#include <vector>

class SnowWeaponController : public engine::Component {
public:
    /// The ball picture (our projectiles draw with interface images).
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::ParticleSystem> SnowExploder;
    /// Removed at the burst.
    std::vector<engine::Ref<engine::Component>> destroyComponents;
    /// Trails stopped at the burst.
    std::vector<engine::Ref<engine::ParticleSystem>> Tails;
    /// Set once, by the burst.
    bool mirrored = false;

    static constexpr float kBurstSeconds = 5.0f;

    static void reflect(engine::TypeBuilder<SnowWeaponController>& t);

    /// Listener of ArrowController.onHit; only `controller` is used.
    void beMirror(float damage, ArrowController* controller, const engine::Collision2D& coll);

    void onCollisionEnter2D(const engine::Collision2D& coll) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine burst(engine::Ref<ArrowController> controller);
};
