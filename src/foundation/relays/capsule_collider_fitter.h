#pragma once
// Keeps a capsule collider fitted to its object's interface rectangle, so a collider follows a
// layout: on creation (adding the collider when the object has none) and after every change of
// the rectangle's size. The capsule is centred on the rectangle, of the same size, and lies
// along its longer side (upright when square).
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/physics/capsule_collider_2d.h"

class CapsuleColliderFitter : public engine::Component {
public:
    engine::Ref<engine::CapsuleCollider2D> capsuleCollider;
    engine::Ref<engine::RectTransform> rectTransform;

    /// Fits the collider to the rectangle; does nothing while either is missing.
    void updateSize();

    static void reflect(engine::TypeBuilder<CapsuleColliderFitter>& t);

    void awake() override;
    void onRectTransformDimensionsChange() override;
};
