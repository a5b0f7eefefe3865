#pragma once
// Routes touches to interface elements. Each touch (the mouse being finger 0 where there is no
// touch device) is one pointer, handled once a frame right after input is polled:
//   - the target is the top-most touch target (Graphic with raycastTarget, not under a
//     CanvasGroup that stops raycasts, inside its masks) under the pointer, in drawing order;
//   - enter/exit go to the objects from the target up that the pointer entered or left (a
//     touch enters on its press and leaves on its release);
//   - down goes to the nearest object from the target up with a down handler; the press is
//     taken by that object (or, without one, by the nearest click handler);
//   - once the pointer has moved `pixelDragThreshold` pixels from its press, begin-drag goes to
//     the nearest drag handler; if that is not the object that took the press, the press gets
//     its up at once and no click follows (a drag in a scroll view cancels the click under it);
//     then drag every frame the pointer moves, end-drag at the release;
//   - at the release: up to the object that took the press, then click when the nearest click
//     handler under the pointer is the one found at the press.
// Handlers are called only on enabled components of active objects. Without an enabled
// EventSystem in the scene no pointer events are sent. A mouse moving with no button held sends
// nothing.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_event_data.h"

#include <vector>

namespace engine {

class EventSystem : public Component {
public:
    /// Pixels a pointer must move from its press before it drags; never below 1.
    int pixelDragThreshold = 10;

    int dragThreshold() const { return pixelDragThreshold < 1 ? 1 : pixelDragThreshold; }
    void setPixelDragThreshold(int pixels) { pixelDragThreshold = pixels < 1 ? 1 : pixels; }

    /// The first enabled event system on an active object; null when there is none.
    static EventSystem* current();

    GameObject* selectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* go) { selected_ = go; }

    /// The top-most touch target at a screen point (y up), or null.
    static GameObject* raycast(Vec2 screenPosition);
    /// Whether the given pointer is over a touch target now.
    static bool isPointerOverGameObject(int pointerId = 0);

    /// Sends this frame's pointer events (the interface hook calls it after input is polled).
    static void process();
    /// Forgets every pointer (World::reset and scene loads).
    static void clearPointers();

    static void reflect(TypeBuilder<EventSystem>& t);

private:
    Ref<GameObject> selected_;
};

} // namespace engine
