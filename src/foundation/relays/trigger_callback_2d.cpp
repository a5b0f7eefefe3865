/*
 * Forwards the physics trigger hooks to authored events. Each hook asks
 * ComponentCallbackFunction::isInvokable about this relay and the other collider, and raises its
 * event only when the answer is yes.
 */
#include "foundation/relays/trigger_callback_2d.h"

#include "foundation/relays/component_callback_function.h"

void TriggerCallback2D::reflect(engine::TypeBuilder<TriggerCallback2D>& t) {
    t.base<ColliderCallbackInterface>();
    t.field("onTriggerEnter", &TriggerCallback2D::onTriggerEnter);
    t.field("onTriggerStay", &TriggerCallback2D::onTriggerStay);
    t.field("onTriggerExit", &TriggerCallback2D::onTriggerExit);
}

void TriggerCallback2D::onTriggerEnter2D(engine::Collider2D& other) {
    if (ComponentCallbackFunction::isInvokable(this, &other)) onTriggerEnter.raise(gameObject(), &other);
}

// The filter is asked anew on each stay report, so a pair whose answer changes starts or stops
// being reported in the middle of an overlap.
void TriggerCallback2D::onTriggerStay2D(engine::Collider2D& other) {
    if (ComponentCallbackFunction::isInvokable(this, &other)) onTriggerStay.raise(gameObject(), &other);
}

void TriggerCallback2D::onTriggerExit2D(engine::Collider2D& other) {
    if (ComponentCallbackFunction::isInvokable(this, &other)) onTriggerExit.raise(gameObject(), &other);
}
