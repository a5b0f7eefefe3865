#pragma once
// Collapses its parent's size (along the chosen axes) whenever this element's dimensions change,
// so a parent sized by its content starts again from nothing.
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class ParentSizeUpdate : public engine::Component {
public:
    bool horizontal = true;
    bool vertical = true;
    /// The parent's rectangle, taken before the first frame.
    engine::Ref<engine::RectTransform> parentRectTransform;

    void start() override;
    void onRectTransformDimensionsChange() override;

    static void reflect(engine::TypeBuilder<ParentSizeUpdate>& t);
};
