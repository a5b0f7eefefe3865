/*
 * Mirrors two separate lists in one pass: the first by anchors, pivot and position, the second by
 * the sign of its x scale. An element in both lists gets both treatments. No flag records the
 * current side, so each call simply flips again.
 */
#include "foundation/layout/rect_transform_position_flip.h"

#include "platform/core/game_object.h"

void RectTransformPositionFlip::flipAllRectTransforms() {
    for (auto& r : rectTransforms)
        if (r) flipPosition(r.get());
    for (auto& r : FlipScaleTransforms) {
        if (!r) continue;
        engine::Vec3 s = r->localScale();
        r->setLocalScale({-s.x, s.y, s.z});
    }
}

void RectTransformPositionFlip::flipPosition(engine::RectTransform* r) {
    if (!r) return;
    using Axis = engine::RectTransform::Axis;
    // All values are read before the first write, since new anchors or a new pivot would change
    // the size and anchored position read afterwards.
    engine::Vec2 size = r->rect().size();
    engine::Vec2 position = r->anchoredPosition();
    engine::Vec2 lo = r->anchorMin(), hi = r->anchorMax(), pivot = r->pivot();
    // The mirror of the span [lo, hi] is [1 - hi, 1 - lo]: taking 1 - x of each anchor on its
    // own would turn a stretched element's anchors inside out.
    r->setAnchorMin({1.0f - hi.x, lo.y});
    // Anchors 0.1 to 0.4 become 0.6 to 0.9.
    r->setAnchorMax({1.0f - lo.x, hi.y});
    r->setPivot({1.0f - pivot.x, pivot.y});
    // A stretched element's size depends on its anchors, so the old size is set again.
    r->setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    r->setSizeWithCurrentAnchors(Axis::Vertical, size.y);
    engine::GameObject* parent = r->gameObject()->parent();
    if (parent && parent->rectTransform()) {
        // 30 units right of a left anchor becomes 30 units left of the matching right anchor.
        r->setAnchoredPosition({-position.x, position.y});
    } else {
        engine::Vec3 p = r->localPosition();
        r->setLocalPosition({-p.x, p.y, p.z});
    }
}

void RectTransformPositionFlip::reflect(engine::TypeBuilder<RectTransformPositionFlip>& t) {
    t.field("rectTransforms", &RectTransformPositionFlip::rectTransforms);
    t.field("FlipScaleTransforms", &RectTransformPositionFlip::FlipScaleTransforms);
    t.method("flipAllRectTransforms", &RectTransformPositionFlip::flipAllRectTransforms);
    t.method("flipPosition", &RectTransformPositionFlip::flipPosition);
}
