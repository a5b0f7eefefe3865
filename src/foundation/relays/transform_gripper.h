#pragma once
// Holds another transform on this object's world position, late in every frame, so it follows
// whatever moved this object during the frame (animation included).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

class TransformGripper : public engine::Component {
public:
    engine::Ref<engine::Transform> gripable;

    static void reflect(engine::TypeBuilder<TransformGripper>& t);

    void lateUpdate() override;
};
