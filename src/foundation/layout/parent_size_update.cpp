/*
 * Answers each size change of this element by setting its parent's size to 0 along the chosen
 * axes, once start() has found that parent.
 */
#include "foundation/layout/parent_size_update.h"

#include "platform/core/game_object.h"

void ParentSizeUpdate::start() {
    // Looked up once: a later move to another parent keeps resizing the first. Without a parent
    // rectangle the handler does nothing.
    engine::GameObject* parent = gameObject()->parent();
    parentRectTransform = engine::Ref<engine::RectTransform>(parent ? parent->rectTransform() : nullptr);
}

void ParentSizeUpdate::onRectTransformDimensionsChange() {
    if (!parentRectTransform) return;
    if (horizontal) parentRectTransform->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 0.0f);
    if (vertical) parentRectTransform->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 0.0f);
}

void ParentSizeUpdate::reflect(engine::TypeBuilder<ParentSizeUpdate>& t) {
    t.field("horizontal", &ParentSizeUpdate::horizontal);
    t.field("vertical", &ParentSizeUpdate::vertical);
    t.field("parentRectTransform", &ParentSizeUpdate::parentRectTransform);
}
