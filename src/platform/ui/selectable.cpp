/*
 * Tracks whether a control is pressed and derives its tint from that and from whether it is
 * interactable, which is worked out anew on each call.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable && CanvasGroup::effectOn(gameObject()).interactable; }

Color Selectable::currentTint() const {
    // Checked first, so a control turned off while pressed shows the disabled colour.
    if (!isInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    return Color::white();
}

// A press that begins while the control is off doesn't count, even if it is turned on before the
// release.
void Selectable::onPointerDown(PointerEventData&) { pressed_ = isInteractable(); }
void Selectable::onPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::reflect(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable);
    t.field("targetGraphic", &Selectable::targetGraphic);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
}

} // namespace engine
