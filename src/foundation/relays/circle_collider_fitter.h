#pragma once
// Keeps a circle collider fitted to its object's interface rectangle, so a collider follows a
// layout: on creation (adding the collider when the object has none) and after every change of
// the rectangle's size. The circle is centred on the rectangle, as wide as its shorter side.
#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/physics/circle_collider_2d.h"

class CircleColliderFitter : public engine::Component {
public:
    /// A circle collider, under this field name.
    engine::Ref<engine::CircleCollider2D> boxCollider;
    engine::Ref<engine::RectTransform> rectTransform;

    /// Fits the collider to the rectangle; does nothing while either is missing.
    void updateSize();

    static void reflect(engine::TypeBuilder<CircleColliderFitter>& t);

    void awake() override;
    void onRectTransformDimensionsChange() override;
};
