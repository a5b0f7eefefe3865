/*
 * Reads a stored collision record whose references may have become empty, so the object and
 * transform lookups can return null.
 */
#include "platform/physics/collision_2d.h"

#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
    if (Rigidbody2D* rb = rigidbody_.get()) return rb->gameObject();
    if (Collider2D* c = collider_.get()) return c->gameObject();
    return nullptr;
}

Transform* Collision2D::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

ContactPoint2D Collision2D::getContact(int index) const {
    // The sign is checked before the cast to size_t, which would turn -1 into a huge index. An
    // exit record has no contacts, so even index 0 ends here.
    if (index < 0 || index >= contactCount()) {
        Log::error("Collision2D::getContact: index " + std::to_string(index) + " out of range (" +
                   std::to_string(contactCount()) + " contacts)");
        return {};
    }
    return contacts_[static_cast<size_t>(index)];
}

} // namespace engine
