#pragma once
// Mirrors interface elements left to right for right-handed play (bound to events in the
// scene data). Flipping twice restores every element.
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <vector>

class RectTransformPositionFlip : public engine::Component {
public:
    /// Rectangles mirrored in their parents.
    std::vector<engine::Ref<engine::RectTransform>> rectTransforms;
    /// Interface elements whose x scale is negated.
    std::vector<engine::Ref<engine::RectTransform>> FlipScaleTransforms;

    void flipAllRectTransforms();
    /// Mirrors one rectangle's anchors, pivot and position about its parent's vertical centre,
    /// keeping its size.
    void flipPosition(engine::RectTransform* rectTransform);

    static void reflect(engine::TypeBuilder<RectTransformPositionFlip>& t);
};
