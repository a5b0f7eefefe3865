#pragma once
// Clips what is drawn below this object to its rectangle, and lets touches reach only what lies
// inside it (a scroll view's viewport). The clip is the rectangle's bounds on the screen.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace engine {

class RectMask2D : public Component {
public:
    static void reflect(TypeBuilder<RectMask2D>&) {}
};

} // namespace engine
