/*
 * Turns a ball that has struck something into a free body: beMirror starts a routine that waits,
 * strips the projectile behaviour and launches the body with a mirrored velocity. The two-vector
 * reflect is plain arithmetic and shares only its name with the one that registers the type.
 */
#include "combat/effects/tennis_mirror.h"

#include "combat/effects/effect_placement.h"
#include "platform/anim/animator.h"
#include "platform/assets/layers.h"
#include "platform/physics/rigidbody_2d.h"

#include <cmath>

void TennisMirror::reflect(engine::TypeBuilder<TennisMirror>& t) { t.method("beMirror", &TennisMirror::beMirror); }

engine::Vec2 TennisMirror::reflect(engine::Vec2 velocity, engine::Vec2 normal) {
    float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    // The negated test also catches a NaN length, which `length <= 0` would let through.
    if (!(length > 0.0f)) return velocity;
    engine::Vec2 n{normal.x / length, normal.y / length};
    // Taking the part along the normal away twice reverses it: velocity (3, -4) with normal (0, 2)
    // gives n (0, 1), along -4 and the result (3, 4).
    float along = velocity.x * n.x + velocity.y * n.y;
    return {velocity.x - 2.0f * along * n.x, velocity.y - 2.0f * along * n.y};
}

void TennisMirror::beMirror(float, ArrowController* controller, const engine::Collision2D& coll) {
    startRoutine(bounce(controller, coll));
}

// The collision is taken by value because the caller's reference may not last until the routine
// resumes.
engine::Routine TennisMirror::bounce(engine::Ref<ArrowController> controller, engine::Collision2D coll) {
    co_await engine::wait::nextFrame();
    co_await engine::wait::seconds(0);
    engine::GameObject* ball = gameObject();
    // Read before the controller is destroyed below; without a controller the ball is removed with
    // no delay.
    float life = controller ? controller->destroyDelay : 0.0f;
    engine::destroy(ball, life);
    if (controller) engine::destroy(controller.get());
    if (auto* animator = getComponent<engine::Animator>()) engine::destroy(animator);
    EffectPlacement::moveBelowCanvas(ball);
    ball->setLayer(engine::Layers::nameToLayer("UI"));

    if (auto* body = getComponent<engine::Rigidbody2D>()) {
        // The ball's own velocity is minus the relative one (what it struck is taken as still).
        engine::Vec2 v = -coll.relativeVelocity() * (kVelocityScale * body->gravityScale());
        engine::Vec2 normal = coll.contactCount() > 0 ? coll.contacts()[0].normal : engine::Vec2(0, 0);
        body->setVelocity(reflect(v, normal));
        body->setSimulated(true);
    }
    engine::destroy(this);
}
