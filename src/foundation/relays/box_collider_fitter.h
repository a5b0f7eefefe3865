#pragma once
// Keeps a box collider fitted to its object's interface rectangle, so a collider follows a
// layout: on creation (adding the collider when the object has none) and after every change of
// the rectangle's size. The box is centred on the rectangle, of the same size.
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider_2d.h"

class BoxColliderFitter : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::RectTransform> rectTransform;

    /// Fits the collider to the rectangle; does nothing while either is missing.
    void updateSize();

    static void reflect(engine::TypeBuilder<BoxColliderFitter>& t);

    void awake() override;
    void onRectTransformDimensionsChange() override;
};
