#pragma once
// Lets the player drag a scene object by its 2D collider: while the pointer drags over it, the
// object sits under the pointer (seen through the main camera) at z 0.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class Draggable : public engine::Component {
public:
    void onMouseDrag() override;

    static void reflect(engine::TypeBuilder<Draggable>& t);
};
