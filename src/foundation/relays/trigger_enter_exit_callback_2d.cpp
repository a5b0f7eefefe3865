/*
 * Relays trigger enters and exits to events, each one only if
 * ComponentCallbackFunction::isInvokable accepts this relay and the other collider.
 */
#include "foundation/relays/trigger_enter_exit_callback_2d.h"

#include "foundation/relays/component_callback_function.h"

void TriggerEnterExitCallback2D::reflect(engine::TypeBuilder<TriggerEnterExitCallback2D>& t) {
    t.base<ColliderCallbackInterface>();
    t.field("onTriggerEnter", &TriggerEnterExitCallback2D::onTriggerEnter);
    t.field("onTriggerExit", &TriggerEnterExitCallback2D::onTriggerExit);
}

void TriggerEnterExitCallback2D::onTriggerEnter2D(engine::Collider2D& other) {
    if (ComponentCallbackFunction::isInvokable(this, &other)) onTriggerEnter.raise(gameObject(), &other);
}

// No enter is remembered and the filter is asked again here, so exits match enters only while its
// answer for the pair stays the same.
void TriggerEnterExitCallback2D::onTriggerExit2D(engine::Collider2D& other) {
    if (ComponentCallbackFunction::isInvokable(this, &other)) onTriggerExit.raise(gameObject(), &other);
}
