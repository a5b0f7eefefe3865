#pragma once
// How sharp a body is when it hits a fighter part: the part's blood burst is scaled by it. A body
// without this component counts as 1. It deals no damage itself.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ColliderShapness : public engine::Component {
public:
    /// Multiplier of the blood burst (1 = a plain hit).
    float sharpness = 1.0f;

    /// Returns this component, so code can add and set it in one line.
    ColliderShapness* setSharpness(float sharpness);

    static void reflect(engine::TypeBuilder<ColliderShapness>& t);
};
