/*
 * Passes physics contact callbacks on as events. Each handler first asks isInvokable about the
 * contact's other collider and raises its own event only when the filter agrees.
 */
#include "foundation/relays/collision_callback_2d.h"

#include "foundation/relays/component_callback_function.h"

void CollisionCallback2D::reflect(engine::TypeBuilder<CollisionCallback2D>& t) {
    // Brings in the filter fields, which are not listed here.
    t.base<ColliderCallbackInterface>();
    t.field("onCollisionEnter", &CollisionCallback2D::onCollisionEnter);
    t.field("onCollisionStay", &CollisionCallback2D::onCollisionStay);
    t.field("onCollisionExit", &CollisionCallback2D::onCollisionExit);
}

void CollisionCallback2D::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (ComponentCallbackFunction::isInvokable(this, collision.collider()))
        onCollisionEnter.raise(gameObject(), collision);
}

void CollisionCallback2D::onCollisionStay2D(const engine::Collision2D& collision) {
    if (ComponentCallbackFunction::isInvokable(this, collision.collider()))
        onCollisionStay.raise(gameObject(), collision);
}

// The filter is evaluated afresh here, so if tags or lists change during a contact, an enter may
// be reported without its exit.
void CollisionCallback2D::onCollisionExit2D(const engine::Collision2D& collision) {
    if (ComponentCallbackFunction::isInvokable(this, collision.collider()))
        onCollisionExit.raise(gameObject(), collision);
}
