#pragma once
// Keeps a rectangle on another one every frame: same world position, same width and height.
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class RectransformFollowRectTransform : public engine::Component {
public:
    /// The rectangle followed.
    engine::Ref<engine::RectTransform> destination;
    /// The rectangle that follows; this object's own when not set.
    engine::Ref<engine::RectTransform> rectTransform;

    void awake() override;
    void update() override;

    static void reflect(engine::TypeBuilder<RectransformFollowRectTransform>& t);
};
