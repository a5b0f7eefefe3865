/*
 * Copies one rectangle's position and size onto another each frame. awake settles which rectangle
 * moves, and update then reads the destination and writes the follower.
 */
#include "foundation/layout/rectransform_follow_rect_transform.h"

#include "platform/core/game_object.h"

void RectransformFollowRectTransform::awake() {
    // A reference that is already set is kept.
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
}

void RectransformFollowRectTransform::update() {
    // Tested every frame, so a destination assigned later is followed from the next update.
    if (!destination || !rectTransform) return;
    using Axis = engine::RectTransform::Axis;
    rectTransform->setPosition(destination->position());
    // Rotation and scale are not copied.
    engine::Vec2 size = destination->rect().size();
    rectTransform->setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    rectTransform->setSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectransformFollowRectTransform::reflect(engine::TypeBuilder<RectransformFollowRectTransform>& t) {
    t.field("destination", &RectransformFollowRectTransform::destination);
    t.field("rectTransform", &RectransformFollowRectTransform::rectTransform);
}
