/*
 * Stores the sharpness exactly as given, with no clamping, and exposes the value and its setter by
 * name.
 */
#include "foundation/relays/collider_shapness.h"

ColliderShapness* ColliderShapness::setSharpness(float value) {
    sharpness = value;
    return this;
}

void ColliderShapness::reflect(engine::TypeBuilder<ColliderShapness>& t) {
    t.field("sharpness", &ColliderShapness::sharpness);
    t.method("setSharpness", &ColliderShapness::setSharpness);
}
