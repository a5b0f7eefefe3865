#pragma once
// The tennis ball's bounce: bound to the ball projectile's hit event, it turns the ball that just
// struck into a loose body one frame later. The ball leaves the projectile behaviour behind,
// moves below the nearest canvas on the "UI" layer and flies off with its impact velocity
// (scaled by 0.07 times the body's gravity scale) mirrored about the surface it struck; it goes
// after the projectile's destroyDelay.
#include "combat/projectile/arrow_controller.h"
#include "platform/core/core.h"
#include "platform/physics/collision_2d.h"

class TennisMirror : public engine::Component {
public:
    /// Share of the impact speed the ball keeps, per unit of its body's gravity scale.
    static constexpr float kVelocityScale = 0.07f;

    static void reflect(engine::TypeBuilder<TennisMirror>& t);

    /// Listener of ArrowController.onHit; only `controller` and `coll` are used.
    void beMirror(float damage, ArrowController* controller, const engine::Collision2D& coll);

    /// `velocity` mirrored about the line whose normal is `normal` (any direction, any length
    /// above 0; a zero normal leaves the velocity as it is).
    static engine::Vec2 reflect(engine::Vec2 velocity, engine::Vec2 normal);

private:
    engine::Routine bounce(engine::Ref<ArrowController> controller, engine::Collision2D coll);
};
