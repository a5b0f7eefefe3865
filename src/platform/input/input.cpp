/*
 * Turns a queue of input events into the snapshot that the getters read for one frame. The
 * simulate calls only append to the queue; a poll clears the last frame's edges, settles the
 * touches and replays the queue through the apply functions. An apply function that answers false
 * puts its event, and later ones for the same finger, button or key, back at the front of the
 * queue for the next poll. Everything lives in one static State, and pause hooks run last, once
 * that state is complete.
 */
#include "platform/input/input.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace engine {
namespace {

enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, KeyDown, KeyUp, Text, Pause };

struct QueuedEvent {
    Kind kind;
    int id = 0; // finger, button
    Vec2 position{0, 0};
    bool flag = false; // button down, paused
    KeyCode key = KeyCode::None;
    std::string text;
};

struct TouchState {
    Touch touch;
    // Deltas are measured from here, so several moves in one poll add up instead of leaving only
    // the last step.
    Vec2 startOfPoll{0, 0};
    // Settled when the touch begins and not handed on: if the primary finger lifts while another
    // is down, that other one does not take over the mouse.
    bool primary = false;
};

constexpr int kButtons = 3;
// Sizes the key arrays, so Count has to stay the last enumerator.
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct State {
    std::vector<QueuedEvent> queue;
    std::vector<TouchState> touches;
    Vec2 mouse{0, 0};
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    bool paused = false;
    bool mouseAsTouch = true;
};

State& state() {
    static State s;
    return s;
}

bool validKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
int keyIndex(KeyCode k) { return static_cast<int>(k); }

// Also finds touches that ended in this poll, which stay listed until the next one. The pointer
// goes stale once a touch is added or removed.
TouchState* findTouch(int id) {
    for (auto& t : state().touches)
        if (t.touch.fingerId == id) return &t;
    return nullptr;
}

bool touchLive(const TouchState& t) {
    return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
}

// Each apply* returns false when the event would undo an edge of this poll and must wait.
bool applyButton(int b, bool isDown) {
    State& s = state();
    // An unknown button is reported as handled, so the event is dropped; false would put it back
    // in the queue at every poll.
    if (b < 0 || b >= kButtons) return true;
    if (isDown) {
        if (s.held[b]) return true;
        if (s.up[b]) return false;
        s.held[b] = true;
        s.down[b] = true;
    } else {
        if (!s.held[b]) return true;
        // Press and release in one poll: the press sets down, the release gets false here. The
        // next poll clears down first, and then the release goes through.
        if (s.down[b]) return false;
        s.held[b] = false;
        s.up[b] = true;
    }
    return true;
}

bool applyTouchDown(int id, Vec2 pos) {
    State& s = state();
    TouchState* t = findTouch(id);
    if (t && touchLive(*t)) { // a second down for a finger that is down: a move
        t->touch.position = pos;
        t->touch.deltaPosition = pos - t->startOfPoll;
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
        if (t->primary) s.mouse = pos;
        return true;
    }
    if (t) return false; // ended during this poll: the new press waits for the next one
    bool anyLive = false;
    for (auto& o : s.touches) anyLive = anyLive || touchLive(o);
    // Finger 1 lifting and finger 2 landing in one poll would set up and down of button 0
    // together, so finger 2 waits.
    if (!anyLive && s.up[0]) return false; // the primary pointer went up during this poll
    TouchState n;
    n.touch = {id, pos, {0, 0}, TouchPhase::Began};
    n.startOfPoll = pos;
    n.primary = !anyLive;
    s.touches.push_back(n);
    if (n.primary) {
        s.mouse = pos;
        applyButton(0, true);
    }
    return true;
}

// A move that follows the finger's end in the same poll waits; by the next poll the touch has been
// removed and the move is dropped.
bool applyTouchMove(int id, Vec2 pos) {
    State& s = state();
    TouchState* t = findTouch(id);
    if (!t) return true; // a finger that never went down: nothing to move
    if (!touchLive(*t)) return false;
    t->touch.position = pos;
    // Pressed at x 10 and moved to 12 and then 15 within one poll, the touch reports a delta of 5
    // and keeps the phase Began, so the game doesn't miss the press.
    t->touch.deltaPosition = pos - t->startOfPoll;
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    if (t->primary) s.mouse = pos;
    return true;
}

// Up and cancel differ only in the phase left behind; either one releases button 0 when the touch
// is the primary one.
bool applyTouchEnd(int id, TouchPhase how) {
    TouchState* t = findTouch(id);
    if (!t || !touchLive(*t)) return true;
    if (t->touch.phase == TouchPhase::Began) return false; // let the game see the press first
    t->touch.phase = how;
    if (t->primary) {
        State& s = state();
        if (s.held[0]) {
            s.held[0] = false;
            s.up[0] = true;
        }
    }
    return true;
}

// Follows the same edge rules as applyButton; an invalid key is dropped, not kept waiting.
bool applyKey(KeyCode k, bool isDown) {
    State& s = state();
    if (!validKey(k)) return true;
    int i = keyIndex(k);
    if (isDown) {
        if (s.keyHeld[i]) return true;
        if (s.keyUp[i]) return false;
        s.keyHeld[i] = true;
        s.keyDown[i] = true;
    } else {
        if (!s.keyHeld[i]) return true;
        if (s.keyDown[i]) return false;
        s.keyHeld[i] = false;
        s.keyUp[i] = true;
    }
    return true;
}

void enqueue(Kind kind, int id = 0, Vec2 position = {0, 0}, bool flag = false, KeyCode key = KeyCode::None,
             std::string text = {}) {
    QueuedEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.flag = flag;
    e.key = key;
    e.text = std::move(text);
    state().queue.push_back(std::move(e));
}

void deliverPause(bool paused) {
    // Targets are gathered before any hook runs, since a hook may create or destroy objects. Each
    // reference is tested again just before its call, and a std::exception from one hook doesn't
    // keep the others from theirs.
    std::vector<Ref<Component>> targets;
    World::get().forEachObject(
        [&](GameObject* go) {
            for (int i = 0; i < go->componentCount(); ++i) {
                Component* c = go->componentAt(i);
                if (c->hasAwoken()) targets.emplace_back(c);
            }
        },
        false);
    for (auto& c : targets) {
        if (!c) continue;
        try {
            c->onApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::error(std::string("Exception in onApplicationPause of ") + c->name() + ": " + e.what());
        }
    }
}

// Indexed by KeyCode, so the order must match the enum; keyFromName searches the same table.
constexpr std::array<std::string_view, kKeys> kKeyNames = {
    "None",       "Alpha0",  "Alpha1",    "Alpha2", "Alpha3", "Alpha4",    "Alpha5", "Alpha6", "Alpha7",
    "Alpha8",     "Alpha9",  "Escape",    "Space",  "Return", "Backspace", "Tab",    "Delete", "LeftArrow",
    "RightArrow", "UpArrow", "DownArrow", "A",      "D",      "S",         "W"};

} // namespace

// Touches that ended or were cancelled in this poll still count, so the game can read their last
// phase.
int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::getTouch(int index) {
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::error("Input::getTouch: no touch at index " + std::to_string(index));
        // Ordered comparisons with NaN are false, so a bounds test on this position does not
        // match.
        float nan = std::numeric_limits<float>::quiet_NaN();
        return Touch{-1, {nan, nan}, {0, 0}, TouchPhase::Canceled};
    }
    return t[static_cast<size_t>(index)].touch;
}

bool Input::touchSupported() { return !state().mouseAsTouch; }
Vec2 Input::mousePosition() { return state().mouse; }
bool Input::getMouseButton(int b) { return b >= 0 && b < kButtons && state().held[b]; }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < kButtons && state().down[b]; }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < kButtons && state().up[b]; }
bool Input::getKey(KeyCode k) { return validKey(k) && state().keyHeld[keyIndex(k)]; }
bool Input::getKeyDown(KeyCode k) { return validKey(k) && state().keyDown[keyIndex(k)]; }
bool Input::getKeyUp(KeyCode k) { return validKey(k) && state().keyUp[keyIndex(k)]; }

// A primary touch presses button 0, so a tap answers true here as well.
bool Input::anyKeyDown() {
    State& s = state();
    for (bool b : s.keyDown)
        if (b) return true;
    for (bool b : s.down)
        if (b) return true;
    return false;
}

// The reference is to live state whose contents the next poll clears; copy the text to keep it
// longer.
const std::string& Input::inputString() { return state().text; }
bool Input::applicationPaused() { return state().paused; }

void Input::simulateTouchDown(int id, Vec2 p) { enqueue(Kind::TouchDown, id, p); }
void Input::simulateTouchMove(int id, Vec2 p) { enqueue(Kind::TouchMove, id, p); }
void Input::simulateTouchUp(int id) { enqueue(Kind::TouchUp, id); }
void Input::simulateTouchCancel(int id) { enqueue(Kind::TouchCancel, id); }
void Input::simulateMouseMove(Vec2 p) { enqueue(Kind::MouseMove, 0, p); }
void Input::simulateMouseButton(int b, bool down) { enqueue(Kind::MouseButton, b, {0, 0}, down); }
void Input::simulateKeyDown(KeyCode k) { enqueue(Kind::KeyDown, 0, {0, 0}, false, k); }
void Input::simulateKeyUp(KeyCode k) { enqueue(Kind::KeyUp, 0, {0, 0}, false, k); }
void Input::simulateKeyPress(KeyCode k) {
    // Both events go into the queue together; applyKey holds the release back for one poll.
    simulateKeyDown(k);
    simulateKeyUp(k);
}
void Input::simulateText(std::string_view utf8) {
    enqueue(Kind::Text, 0, {0, 0}, false, KeyCode::None, std::string(utf8));
}
void Input::simulateAppPause(bool paused) { enqueue(Kind::Pause, 0, {0, 0}, paused); }

bool Input::mouseCountsAsTouch() { return state().mouseAsTouch; }
void Input::setMouseCountsAsTouch(bool on) { state().mouseAsTouch = on; }

void Input::poll() {
    State& s = state();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();
    // Has to come before the replay: a finger that is still listed as ended could not press again.
    std::erase_if(s.touches, [](const TouchState& t) { return !touchLive(t); });
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {0, 0};
        t.startOfPoll = t.touch.position;
    }

    std::vector<QueuedEvent> events;
    // The swap leaves the live queue empty for new events while this batch is replayed.
    events.swap(s.queue);
    std::vector<QueuedEvent> later;
    // Once one event has to wait, later ones for the same finger, button or key wait too, or a
    // release could overtake its press. Other ids carry on.
    std::set<int> blockedFingers, blockedButtons, blockedKeys;
    std::vector<bool> pauses;
    auto blocked = [](std::set<int>& set, int id) { return set.count(id) > 0; };

    for (auto& e : events) {
        bool done = true;
        switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (blocked(blockedFingers, e.id)) done = false;
            else if (e.kind == Kind::TouchDown) done = applyTouchDown(e.id, e.position);
            else if (e.kind == Kind::TouchMove) done = applyTouchMove(e.id, e.position);
            else done = applyTouchEnd(e.id, e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled);
            if (!done) blockedFingers.insert(e.id);
            break;
        case Kind::MouseMove:
            // After a click's release in this poll finger 0 is still listed as ended, so the move
            // waits; at the next poll the finger is gone and the move goes straight to the mouse
            // position.
            if (s.mouseAsTouch && (blocked(blockedFingers, 0) || findTouch(0))) {
                // The mouse is finger 0 while its button is held; the move follows the finger's order.
                if (blocked(blockedFingers, 0)) done = false;
                else done = applyTouchMove(0, e.position);
                if (!done) blockedFingers.insert(0);
                if (done) s.mouse = e.position;
            } else {
                s.mouse = e.position;
            }
            break;
        case Kind::MouseButton:
            if (e.id == 0 && s.mouseAsTouch) {
                if (blocked(blockedFingers, 0)) done = false;
                else done = e.flag ? applyTouchDown(0, s.mouse) : applyTouchEnd(0, TouchPhase::Ended);
                if (!done) blockedFingers.insert(0);
            } else {
                if (blocked(blockedButtons, e.id)) done = false;
                else done = applyButton(e.id, e.flag);
                if (!done) blockedButtons.insert(e.id);
            }
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            int k = keyIndex(e.key);
            if (blocked(blockedKeys, k)) done = false;
            else done = applyKey(e.key, e.kind == Kind::KeyDown);
            if (!done) blockedKeys.insert(k);
            break;
        }
        // Text doesn't wait, even when a key event queued before it does.
        case Kind::Text: s.text += e.text; break;
        case Kind::Pause:
            // Repeats are ignored, but each real change is kept. Pause and resume in one poll give
            // two hook calls, true then false, and applicationPaused() already reads false during
            // both.
            if (s.paused != e.flag) {
                s.paused = e.flag;
                pauses.push_back(e.flag);
            }
            break;
        }
        if (!done) later.push_back(std::move(e));
    }
    // Events fed while the hooks below run land after the deferred ones.
    for (auto& e : s.queue) later.push_back(std::move(e));
    s.queue = std::move(later);
    for (bool p : pauses) deliverPause(p);
}

void Input::clear() {
    // The mouse setting is carried over; the rest returns to its defaults.
    bool mouseAsTouch = state().mouseAsTouch;
    state() = State{};
    state().mouseAsTouch = mouseAsTouch;
}

KeyCode Input::keyFromName(std::string_view name) {
    for (int i = 1; i < kKeys; ++i)
        if (kKeyNames[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
    // A lone digit works as a short name: "7" becomes Alpha0 plus 7, which is Alpha7 as long as
    // the digit keys stay consecutive. Matching is case-sensitive.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(keyIndex(KeyCode::Alpha0) + (name[0] - '0'));
    if (name == "Back") return KeyCode::Escape;
    return KeyCode::None;
}

std::string_view Input::keyName(KeyCode key) {
    int i = keyIndex(key);
    return i >= 0 && i < kKeys ? kKeyNames[static_cast<size_t>(i)] : "None";
}

} // namespace engine
