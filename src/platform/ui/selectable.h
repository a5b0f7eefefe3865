#pragma once
// Base of the controls a player presses (Button, InputField). A control is interactable when
// its own flag is on and no CanvasGroup above it turns interaction off. While it is pressed or
// not interactable its target graphic is tinted (colour tint transition).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    /// The tint the target graphic is drawn with now (white when at rest).
    Color currentTint() const;

    void onPointerDown(PointerEventData&) override;
    void onPointerUp(PointerEventData&) override;
    void onDisable() override { pressed_ = false; }

    static void reflect(TypeBuilder<Selectable>& t);

private:
    bool pressed_ = false;
};

} // namespace engine
