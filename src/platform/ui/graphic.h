#pragma once
// Base of what an interface element draws (Image, Text): a colour and whether it is a touch
// target. It draws inside the rectangle of its object's RectTransform, under the nearest
// ancestor Canvas; without a canvas above it, it neither draws nor catches touches.
#include "platform/anim/color_target.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine {

class Canvas;

class Graphic : public Component, public ColorTarget {
public:
    Color color = Color::white();
    /// Catches touches (the top-most target under a pointer gets its events).
    bool raycastTarget = true;

    /// The nearest ancestor canvas (self included), null when there is none.
    Canvas* canvas() const;

    // ColorTarget: clips fade and tint interface elements through their colour.
    Color getColor() const override { return color; }
    void setColor(const Color& value) override { color = value; }

    static void reflect(TypeBuilder<Graphic>& t);
};

} // namespace engine
