#pragma once
// What a pointer handler is told about the pointer that reached it. Positions are screen pixels
// from the lower-left corner, y up.
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

struct PointerEventData {
    /// The finger id of the touch (the mouse is finger 0 where there is no touch device).
    int pointerId = 0;
    Vec2 position{0, 0};
    /// Pixels moved since the previous frame.
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    /// The object the pointer is over now (the raycast hit), null over nothing.
    Ref<GameObject> pointerEnter;
    /// The object that took the press (null once a drag of another object cancelled it).
    Ref<GameObject> pointerPress;
    /// The object that took the press before any drag cancelled it.
    Ref<GameObject> rawPointerPress;
    /// The object being dragged (or that would be once the drag threshold is passed).
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    /// A handler may mark the event as used; nothing in the engine reads it back.
    bool used = false;
    void use() { used = true; }
};

} // namespace engine
