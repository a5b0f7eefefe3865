#pragma once
// Relays its object's rectangle size changes to one handler set in code (by RectTransformCloneSize).
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <functional>

class RectTransformDimensionsCallback : public engine::Component {
public:
    /// Called with this object's rectangle after each size change; replaced, never chained.
    std::function<void(engine::RectTransform*)> onDimensionChanged;
    /// Looked up on first use (see rectTransform()).
    engine::Ref<engine::RectTransform> _rectTransform;

    engine::RectTransform* rectTransform();

    void onRectTransformDimensionsChange() override;

    static void reflect(engine::TypeBuilder<RectTransformDimensionsCallback>& t);
};
