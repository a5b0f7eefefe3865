/*
 * Funnels pointer clicks, code calls and reflected calls through press(), which alone decides
 * whether onClick is raised.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::onPointerClick(PointerEventData&) { press(); }

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.raise();
}

void Button::reflect(TypeBuilder<Button>& t) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
    t.method("press", &Button::press);
}

} // namespace engine
