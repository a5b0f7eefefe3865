/*
 * Hands each size change of its own rectangle to a single handler, looking the rectangle up once
 * and keeping it for later calls.
 */
#include "foundation/layout/rect_transform_dimensions_callback.h"

#include "platform/core/game_object.h"

engine::RectTransform* RectTransformDimensionsCallback::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    return _rectTransform.get();
}

void RectTransformDimensionsCallback::onRectTransformDimensionsChange() {
    // Calling an empty std::function throws, and the handler is assigned only after the component
    // has been added.
    if (onDimensionChanged) onDimensionChanged(rectTransform());
}

void RectTransformDimensionsCallback::reflect(engine::TypeBuilder<RectTransformDimensionsCallback>& t) {
    t.field("_rectTransform", &RectTransformDimensionsCallback::_rectTransform);
}
