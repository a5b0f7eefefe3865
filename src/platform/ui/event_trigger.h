#pragma once
// Relays pointer events to listeners: a list of entries, each an event kind and the listeners
// (authored bindings or code) it calls with the event's data. The listeners are called whatever
// their own components' enabled state; only the relay itself must be enabled and active.
// The relay takes only the kinds it has entries for, so a relay with a down and a click entry
// inside a scroll view leaves the drags to the scroll view.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_handlers.h"

#include <vector>

namespace engine {

/// The kinds of events a relay entry can take (numbered as authored data gives them).
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16
};

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<PointerEventData&> callback;
        static void reflect(TypeBuilder<Entry>& t) {
            t.field("eventID", &Entry::eventID);
            t.field("callback", &Entry::callback);
        }
    };

    std::vector<Entry> triggers;

    /// The entry for `kind`, added when there is none.
    Entry& entry(EventTriggerType kind);
    /// Adds a code listener to the entry for `kind` (made when missing).
    void addListener(EventTriggerType kind, std::function<void(PointerEventData&)> fn);
    bool handles(EventTriggerType kind) const;

    void onPointerDown(PointerEventData& d) override { relay(EventTriggerType::PointerDown, d); }
    void onPointerUp(PointerEventData& d) override { relay(EventTriggerType::PointerUp, d); }
    void onPointerClick(PointerEventData& d) override { relay(EventTriggerType::PointerClick, d); }
    void onPointerEnter(PointerEventData& d) override { relay(EventTriggerType::PointerEnter, d); }
    void onPointerExit(PointerEventData& d) override { relay(EventTriggerType::PointerExit, d); }
    void onBeginDrag(PointerEventData& d) override { relay(EventTriggerType::BeginDrag, d); }
    void onDrag(PointerEventData& d) override { relay(EventTriggerType::Drag, d); }
    void onEndDrag(PointerEventData& d) override { relay(EventTriggerType::EndDrag, d); }

    static void reflect(TypeBuilder<EventTrigger>& t);

private:
    void relay(EventTriggerType kind, PointerEventData& d);
};

} // namespace engine
