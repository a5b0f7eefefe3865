#pragma once
// Keeps this rectangle as large as another one (`follow`): whenever the followed rectangle
// changes size this one takes its width and height (only growing unless `smaller`), and moves
// onto it along each axis it took.
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class RectTransformCloneSize : public engine::Component {
public:
    /// Also shrink with the followed rectangle (otherwise only grow).
    bool smaller = false;
    bool applyPositon = true;
    /// The rectangle to copy.
    engine::Ref<engine::RectTransform> follow;
    /// Looked up on first use (see rectTransform()).
    engine::Ref<engine::RectTransform> _rectTransform;
    bool FitWidth = true;
    bool FitHeight = true;
    /// Sit on the followed rectangle's position every frame (with applyPositon).
    bool alwaysFocusPosition = false;

    engine::RectTransform* rectTransform();
    /// Takes the size (and place) of `followed` as the switches say.
    void fit(engine::RectTransform* followed);

    void awake() override;
    void update() override;

    static void reflect(engine::TypeBuilder<RectTransformCloneSize>& t);
};
