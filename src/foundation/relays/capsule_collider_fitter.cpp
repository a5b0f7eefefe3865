/*
 * Shapes a capsule collider after the object's rectangle. awake obtains the collider and stores
 * both references before its first call to updateSize, which returns early without them. Each
 * later dimension change repeats the whole fit, direction included.
 */
#include "foundation/relays/capsule_collider_fitter.h"

#include "platform/core/game_object.h"

void CapsuleColliderFitter::awake() {
    auto* collider = getComponent<engine::CapsuleCollider2D>();
    if (!collider) collider = gameObject()->addComponent<engine::CapsuleCollider2D>();
    // Replaces whatever the field held before.
    capsuleCollider = engine::Ref<engine::CapsuleCollider2D>(collider);
    rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    updateSize();
}

void CapsuleColliderFitter::onRectTransformDimensionsChange() { updateSize(); }

void CapsuleColliderFitter::updateSize() {
    engine::CapsuleCollider2D* collider = capsuleCollider.get();
    if (!collider || !rectTransform) return;
    engine::Rect r = rectTransform->rect();
    // Chosen anew on each fit, so a rectangle that turns from tall to wide turns the capsule too:
    // 60 by 20 is horizontal, 20 by 60 and 40 by 40 are vertical.
    collider->setDirection(r.width > r.height ? engine::CapsuleDirection2D::Horizontal
                                              : engine::CapsuleDirection2D::Vertical);
    collider->setOffset(r.center());
    collider->setSize(r.size());
}

void CapsuleColliderFitter::reflect(engine::TypeBuilder<CapsuleColliderFitter>& t) {
    t.field("capsuleCollider", &CapsuleColliderFitter::capsuleCollider);
    t.field("rectTransform", &CapsuleColliderFitter::rectTransform);
    t.method("updateSize", &CapsuleColliderFitter::updateSize);
}
