/*
 * Fits a circle collider inside the object's rectangle. awake looks the collider up or adds it,
 * then stores it with the rectangle for updateSize, which also runs on each dimension change.
 */
#include "foundation/relays/circle_collider_fitter.h"

#include "platform/core/game_object.h"

#include <algorithm>

void CircleColliderFitter::awake() {
    auto* collider = getComponent<engine::CircleCollider2D>();
    if (!collider) collider = gameObject()->addComponent<engine::CircleCollider2D>();
    boxCollider = engine::Ref<engine::CircleCollider2D>(collider);
    rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    updateSize();
}

void CircleColliderFitter::onRectTransformDimensionsChange() { updateSize(); }

void CircleColliderFitter::updateSize() {
    engine::CircleCollider2D* collider = boxCollider.get();
    if (!collider || !rectTransform) return;
    engine::Rect r = rectTransform->rect();
    collider->setOffset(r.center());
    // The shorter side is the diameter: 120 by 80 gives radius 40, leaving 20 uncovered at each
    // end of the long side.
    collider->setRadius(std::min(r.width, r.height) * 0.5f);
}

void CircleColliderFitter::reflect(engine::TypeBuilder<CircleColliderFitter>& t) {
    t.field("boxCollider", &CircleColliderFitter::boxCollider);
    t.field("rectTransform", &CircleColliderFitter::rectTransform);
    t.method("updateSize", &CircleColliderFitter::updateSize);
}
