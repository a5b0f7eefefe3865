/*
 * Exposes the relays' shared filter settings by name. A derived relay takes them over by naming
 * this class in t.base, instead of listing the fields again.
 */
#include "foundation/relays/collider_callback_interface.h"

void ColliderCallbackInterface::reflect(engine::TypeBuilder<ColliderCallbackInterface>& t) {
    t.field("ignoreTags", &ColliderCallbackInterface::ignoreTags);
    t.field("acceptTags", &ColliderCallbackInterface::acceptTags);
    t.field("ignoreTransforms", &ColliderCallbackInterface::ignoreTransforms);
    t.field("acceptTransforms", &ColliderCallbackInterface::acceptTransforms);
    t.field("affectToParent", &ColliderCallbackInterface::affectToParent);
}
