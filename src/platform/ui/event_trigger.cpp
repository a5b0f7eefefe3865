/*
 * Looks up, creates and fires relay entries by event kind. Adding a listener goes through entry(),
 * which makes the entry on first use, while pointer events end in relay(), which raises every
 * entry of the matching kind.
 */
#include "platform/ui/event_trigger.h"

namespace engine {

// The reference points into `triggers`, so adding another entry can invalidate it.
EventTrigger::Entry& EventTrigger::entry(EventTriggerType kind) {
    for (auto& e : triggers)
        if (e.eventID == kind) return e;
    triggers.push_back(Entry{});
    triggers.back().eventID = kind;
    return triggers.back();
}

void EventTrigger::addListener(EventTriggerType kind, std::function<void(PointerEventData&)> fn) {
    entry(kind).callback.add(std::move(fn));
}

bool EventTrigger::handles(EventTriggerType kind) const {
    for (auto& e : triggers)
        if (e.eventID == kind) return true;
    return false;
}

void EventTrigger::relay(EventTriggerType kind, PointerEventData& d) {
    // Listeners may add entries while we run: walk by index over the entries present now.
    size_t n = triggers.size();
    for (size_t i = 0; i < n && i < triggers.size(); ++i) {
        if (triggers[i].eventID != kind) continue;
        // Raising a copy keeps the listeners valid if one of them grows or clears `triggers`.
        Event<PointerEventData&> snapshot = triggers[i].callback;
        snapshot.raise(d);
    }
}

void EventTrigger::reflect(TypeBuilder<EventTrigger>& t) { t.field("triggers", &EventTrigger::triggers); }

} // namespace engine
