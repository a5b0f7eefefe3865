/*
 * Turns the start and end of a contact into events, each behind its own isInvokable check. No
 * record of current contacts is kept.
 */
#include "foundation/relays/collision_enter_exit_callback_2d.h"

#include "foundation/relays/component_callback_function.h"

void CollisionEnterExitCallback2D::reflect(engine::TypeBuilder<CollisionEnterExitCallback2D>& t) {
    t.base<ColliderCallbackInterface>();
    t.field("onCollisionEnter", &CollisionEnterExitCallback2D::onCollisionEnter);
    t.field("onCollisionExit", &CollisionEnterExitCallback2D::onCollisionExit);
}

void CollisionEnterExitCallback2D::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (ComponentCallbackFunction::isInvokable(this, collision.collider()))
        onCollisionEnter.raise(gameObject(), collision);
}

// Does not depend on an earlier enter report: a listener that counts contacts must allow for a
// filter changed in between.
void CollisionEnterExitCallback2D::onCollisionExit2D(const engine::Collision2D& collision) {
    if (ComponentCallbackFunction::isInvokable(this, collision.collider()))
        onCollisionExit.raise(gameObject(), collision);
}
