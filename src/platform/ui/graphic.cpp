/*
 * Finds the canvas by a fresh ancestor lookup on each call and registers the reflected fields.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return getComponentInParent<Canvas>(); }

void Graphic::reflect(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace engine
