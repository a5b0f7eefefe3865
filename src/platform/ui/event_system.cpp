/*
 * Turns the frame's touches into pointer events on interface objects. process() finds the element
 * under each finger, updates hover, then presses on first sight or drags afterwards, and releases
 * when the touch ends. Events go to the nearest object up the hierarchy with a component that
 * takes them, while hover reaches the whole chain of ancestors. State for each finger is kept
 * between frames in a shared map and erased on release. Handlers may destroy objects, so what is
 * kept between calls is held through handles.
 */
#include "platform/ui/event_system.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_graphics.h"

#include <glm/geometric.hpp>
#include <map>

namespace engine {
namespace {

struct PointerState {
    PointerEventData data;
    // Kept apart from pointerPress, which prefers a down handler and may be a different object.
    Ref<GameObject> clickTarget; // the nearest click handler at the press
    // The hovered object and its ancestors as of the last update, compared with the new chain to
    // find who was left or entered.
    std::vector<Ref<GameObject>> entered;
};

std::map<int, PointerState>& pointers() {
    static std::map<int, PointerState> p;
    return p;
}

// Links a handler interface to its trigger kind at compile time; an interface without a
// specialization below cannot be used with takes().
template <class H>
constexpr EventTriggerType kindOf();
template <>
constexpr EventTriggerType kindOf<PointerDownHandler>() {
    return EventTriggerType::PointerDown;
}
template <>
constexpr EventTriggerType kindOf<PointerUpHandler>() {
    return EventTriggerType::PointerUp;
}
template <>
constexpr EventTriggerType kindOf<PointerClickHandler>() {
    return EventTriggerType::PointerClick;
}
template <>
constexpr EventTriggerType kindOf<PointerEnterHandler>() {
    return EventTriggerType::PointerEnter;
}
template <>
constexpr EventTriggerType kindOf<PointerExitHandler>() {
    return EventTriggerType::PointerExit;
}
template <>
constexpr EventTriggerType kindOf<BeginDragHandler>() {
    return EventTriggerType::BeginDrag;
}
template <>
constexpr EventTriggerType kindOf<DragHandler>() {
    return EventTriggerType::Drag;
}
template <>
constexpr EventTriggerType kindOf<EndDragHandler>() {
    return EventTriggerType::EndDrag;
}

// An EventTrigger must also report that it handles this kind; otherwise one set up for other
// events would end the search in findHandler() and swallow the event.
template <class H>
bool takes(Component* c) {
    if (!c->isActiveAndEnabled() || !dynamic_cast<H*>(c)) return false;
    if (auto* relay = dynamic_cast<EventTrigger*>(c)) return relay->handles(kindOf<H>());
    return true;
}

template <class H>
bool hasHandler(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (int i = 0; i < go->componentCount(); ++i)
        if (takes<H>(go->componentAt(i))) return true;
    return false;
}

// Starts at the hit object itself and climbs, so a click on a label inside a button reaches the
// button.
template <class H>
GameObject* findHandler(GameObject* from) {
    for (GameObject* go = from; go; go = go->parent())
        if (hasHandler<H>(go)) return go;
    return nullptr;
}

// Calls the handlers on this one object, without climbing.
template <class H, class F>
void execute(GameObject* go, F call) {
    if (!go) return;
    // The list is fixed before the first call, and each entry is checked again right before its
    // own, since an earlier handler may have destroyed or disabled it.
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < go->componentCount(); ++i) targets.emplace_back(go->componentAt(i));
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !takes<H>(c)) continue;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::error(std::string("Exception in a pointer handler of ") + c->name() + ": " + e.what());
        }
    }
}

std::vector<GameObject*> chainOf(GameObject* go) {
    std::vector<GameObject*> out;
    for (; go; go = go->parent()) out.push_back(go);
    return out;
}

// Notifies only the difference between the old and new chains: moving from A/B to A/C exits B and
// enters C, while A hears nothing. Exits come before enters, and within each group children come
// before parents.
void updateHover(PointerState& st, GameObject* hit) {
    std::vector<GameObject*> now = chainOf(hit);
    std::vector<GameObject*> before;
    for (auto& r : st.entered)
        if (r) before.push_back(r.get());
    // Set before the handlers run, so that they already see the new object; it is null when
    // nothing is hit.
    st.data.pointerEnter = hit;
    for (GameObject* go : before)
        if (std::find(now.begin(), now.end(), go) == now.end())
            execute<PointerExitHandler>(go, [&](PointerExitHandler& h) { h.onPointerExit(st.data); });
    for (GameObject* go : now)
        if (std::find(before.begin(), before.end(), go) == before.end())
            execute<PointerEnterHandler>(go, [&](PointerEnterHandler& h) { h.onPointerEnter(st.data); });
    st.entered.clear();
    for (GameObject* go : now) st.entered.emplace_back(go);
}

// Starts a press afresh, resetting what an earlier one left behind, and settles now which objects
// will get the drag and the click.
void press(EventSystem* es, PointerState& st, GameObject* hit) {
    PointerEventData& d = st.data;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.used = false;
    GameObject* down = findHandler<PointerDownHandler>(hit);
    GameObject* click = findHandler<PointerClickHandler>(hit);
    // A click handler stands in when nobody takes the down event, so that selection and release
    // still have an object.
    d.pointerPress = down ? down : click;
    d.rawPointerPress = hit;
    d.pointerDrag = findHandler<DragHandler>(hit);
    st.clickTarget = click;
    // Selection changes before the down handler runs, and pressing on empty space clears it.
    if (es) es->setSelectedGameObject(d.pointerPress.get());
    if (down) execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(d); });
}

void moveAndDrag(EventSystem* es, PointerState& st) {
    PointerEventData& d = st.data;
    GameObject* drag = d.pointerDrag.get();
    // Without a drag handler under the press, movement has no effect on the click, however far the
    // finger goes.
    if (!drag) return;
    float threshold = static_cast<float>(es ? es->dragThreshold() : 10);
    // Measured from the press, not from the last frame: with a threshold of 10, going from (100,
    // 100) to (106, 108) is exactly 10 and starts the drag.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= threshold) {
        d.dragging = true;
        execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        // Dragging a list by a button inside it lets go of the button and drops its click. When
        // one object takes both press and drag, the click stays possible.
        if (d.pointerPress && d.pointerPress.get() != drag) {
            GameObject* pressed = d.pointerPress.get();
            execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(d); });
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    // The handle is read again because onBeginDrag may have destroyed the object. The frame that
    // starts a drag can send its first onDrag too.
    if (d.dragging && d.delta != Vec2(0, 0) && d.pointerDrag)
        execute<DragHandler>(d.pointerDrag.get(), [&](DragHandler& h) { h.onDrag(d); });
}

/// The interface's touch targets as one frame found them, shared by every pointer of that frame.
/// A handler run for one pointer may hide or destroy an element before the next pointer is
/// routed, so each entry is checked again when it is hit.
struct Targets {
    std::vector<UiGraphics::Entry> entries;
    // Runs parallel to entries, index by index, and tells whether the graphic still exists.
    std::vector<Ref<Graphic>> alive;

    Targets() : entries(UiGraphics::collect()) {
        alive.reserve(entries.size());
        for (const auto& e : entries) alive.emplace_back(e.graphic);
    }

    GameObject* hit(Vec2 p) const {
        // Goes from the last entry to the first, so that the later one wins where two overlap.
        for (size_t i = entries.size(); i-- > 0;) {
            const UiGraphics::Entry& e = entries[i];
            Graphic* g = alive[i].get();
            // raycastTarget and the enabled state are read live, while blocking, clipping and
            // corners are those of the moment the targets were collected.
            if (!g || !g->raycastTarget || !e.blocksRaycasts || !g->isActiveAndEnabled()) continue;
            if (e.clipped && !e.clip.contains(p)) continue;
            if (UiGraphics::contains(e.corners, p)) return g->gameObject();
        }
        return nullptr;
    }
};

// The order is up, click, end of drag, hover exit. A canceled touch skips the click but still
// sends the others, so handlers can undo their pressed or dragged look.
void release(PointerState& st, GameObject* hit, bool canceled) {
    PointerEventData& d = st.data;
    if (GameObject* pressed = d.pointerPress.get())
        execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(d); });
    if (!canceled && d.eligibleForClick && st.clickTarget) {
        GameObject* click = findHandler<PointerClickHandler>(hit);
        // The release must lead to the same click handler as the press; it may be over another
        // child of it.
        if (click && click == st.clickTarget.get())
            execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag)
        execute<EndDragHandler>(d.pointerDrag.get(), [&](EndDragHandler& h) { h.onEndDrag(d); });
    d.dragging = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.eligibleForClick = false;
    // A lifted finger hovers over nothing, so the whole chain gets its exit.
    updateHover(st, nullptr);
}

} // namespace

// Takes the first enabled one the walk meets; the walk itself goes on, so later objects return at
// once.
EventSystem* EventSystem::current() {
    EventSystem* found = nullptr;
    World::get().forEachObject(
        [&](GameObject* go) {
            if (found) return;
            for (EventSystem* es : go->getComponents<EventSystem>())
                if (es->isActiveAndEnabled()) {
                    found = es;
                    break;
                }
        },
        false);
    return found;
}

// Collects the interface's targets anew on each call; process() shares one collection between its
// fingers instead.
GameObject* EventSystem::raycast(Vec2 p) { return Targets().hit(p); }

bool EventSystem::isPointerOverGameObject(int pointerId) {
    auto it = pointers().find(pointerId);
    // A finger already processed answers from its stored hover; the loop below serves one that
    // process() has not seen yet.
    if (it != pointers().end()) return static_cast<bool>(it->second.data.pointerEnter);
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::getTouch(i);
        if (t.fingerId == pointerId) return raycast(t.position) != nullptr;
    }
    return false;
}

void EventSystem::process() {
    EventSystem* es = current();
    auto& map = pointers();
    if (!es) {
        // Without an event system presses are forgotten, and no up or exit handlers run.
        map.clear();
        return;
    }
    std::vector<Touch> touches;
    for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::getTouch(i));
    if (touches.empty()) {
        map.clear(); // every pointer was let go
        return;
    }
    const Targets targets; // once a frame, however many fingers are down
    for (const Touch& t : touches) {
        // An unknown finger counts as begun whatever its phase, for instance after
        // clearPointers(). One first seen as already ended is pressed and released in the same
        // pass.
        bool began = t.phase == TouchPhase::Began || !map.count(t.fingerId);
        PointerState& st = map[t.fingerId];
        st.data.pointerId = t.fingerId;
        st.data.position = t.position;
        st.data.delta = t.deltaPosition;
        GameObject* hit = targets.hit(t.position);
        if (began) {
            // Hover comes first, so that enter precedes down.
            updateHover(st, hit);
            press(es, st, hit);
        } else {
            updateHover(st, hit);
            moveAndDrag(es, st);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Runs after the branch above, so the last movement still counts towards a drag.
            release(st, hit, t.phase == TouchPhase::Canceled);
            map.erase(t.fingerId);
        }
    }
    // Pointers whose touch vanished without an end (input cleared) are let go quietly.
    for (auto it = map.begin(); it != map.end();) {
        bool live = false;
        for (const Touch& t : touches) live = live || t.fingerId == it->first;
        it = live ? std::next(it) : map.erase(it);
    }
}

// Forgets the presses without notifying handlers; a finger still down is pressed anew by the next
// process().
void EventSystem::clearPointers() { pointers().clear(); }

void EventSystem::reflect(TypeBuilder<EventSystem>& t) {
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    t.method("setPixelDragThreshold", &EventSystem::setPixelDragThreshold);
}

} // namespace engine
