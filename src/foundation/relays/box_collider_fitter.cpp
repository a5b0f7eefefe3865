/*
 * Sizes a box collider from the object's rectangle. awake finds or adds the collider, stores both
 * references and makes the first fit; later dimension changes go straight to updateSize, which
 * works from those stored references.
 */
#include "foundation/relays/box_collider_fitter.h"

#include "platform/core/game_object.h"

void BoxColliderFitter::awake() {
    auto* collider = getComponent<engine::BoxCollider2D>();
    // A collider already on the object is reused, so its other settings stay.
    if (!collider) collider = gameObject()->addComponent<engine::BoxCollider2D>();
    boxCollider = engine::Ref<engine::BoxCollider2D>(collider);
    rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    updateSize();
}

void BoxColliderFitter::onRectTransformDimensionsChange() { updateSize(); }

void BoxColliderFitter::updateSize() {
    engine::BoxCollider2D* collider = boxCollider.get();
    if (!collider || !rectTransform) return;
    engine::Rect r = rectTransform->rect();
    // A rectangle with its corner at (0, 0), 100 by 40, gives offset (50, 20).
    collider->setOffset(r.center());
    collider->setSize(r.size());
}

void BoxColliderFitter::reflect(engine::TypeBuilder<BoxColliderFitter>& t) {
    t.field("boxCollider", &BoxColliderFitter::boxCollider);
    t.field("rectTransform", &BoxColliderFitter::rectTransform);
    t.method("updateSize", &BoxColliderFitter::updateSize);
}
