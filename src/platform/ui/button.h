#pragma once
// A pressable control: a click (press and release over it, no drag of something else between)
// raises onClick while the button is interactable. onClick holds the click bindings authored in
// the scene data and listeners added in code.
#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void onPointerClick(PointerEventData& data) override;
    /// A click from code (keyboard shortcuts, tests): does nothing unless active, enabled and
    /// interactable, like a click by a player.
    void press();

    static void reflect(TypeBuilder<Button>& t);
};

} // namespace engine
