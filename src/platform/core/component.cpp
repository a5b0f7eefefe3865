/*
 * Passes enable changes, routines and delayed calls on to the one World, naming this component as
 * their owner, and keeps no timer or routine list of its own.
 */
#include "platform/core/component.h"

#include "platform/core/rect_transform.h"
#include "platform/core/world.h"

namespace engine {

Component::~Component() = default;

RectTransform* Component::rectTransform() const { return gameObject_->rectTransform(); }

void Component::setEnabled(bool enabled) {
    // Setting the current value again tells World nothing. The field changes first, so code that
    // World runs in response already reads the new value.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::get().componentEnabledChanged(this);
}

RoutineHandle Component::startRoutine(Routine routine) { return World::get().startRoutine(this, std::move(routine)); }
void Component::stopRoutine(RoutineHandle handle) { World::get().stopRoutine(this, handle); }
void Component::stopAllRoutines() { World::get().stopAllRoutines(this); }

void Component::invoke(std::string_view method, float delaySeconds) {
    // The name is copied because the call fires later, when the caller's view may point at dead
    // text.
    World::get().addInvoke(this, std::string(method), delaySeconds, 0.0f, false);
}
void Component::invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds) {
    World::get().addInvoke(this, std::string(method), delaySeconds, periodSeconds, true);
}
void Component::cancelInvoke() { World::get().cancelInvoke(this, {}, true); }
void Component::cancelInvoke(std::string_view method) { World::get().cancelInvoke(this, method, false); }
bool Component::isInvoking() const { return World::get().isInvoking(this, {}, true); }
bool Component::isInvoking(std::string_view method) const { return World::get().isInvoking(this, method, false); }

} // namespace engine
