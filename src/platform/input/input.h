#pragma once
// Touches, mouse and keys as the game reads them during a frame. The state changes only when
// input is polled (the first phase of every frame), so an edge (a key or button going down or
// up, a touch beginning or ending) is seen for exactly the one frame that polled it.
//
// Positions are screen pixels with the origin at the lower-left corner and y going up.
//
// The primary pointer: the mouse and touches are one thing to the game.
//   - A touch that begins while no other touch is down becomes the primary touch: it moves the
//     mouse position and holds mouse button 0 until it ends. Other fingers leave the mouse alone.
//   - While `mouseCountsAsTouch()` is true (the default; the window sets it to "this machine has
//     no touch device"), mouse button 0 of the real mouse is finger 0: pressing it begins touch 0,
//     moving with it held moves touch 0, releasing it ends touch 0. Buttons 1 and 2 never touch.
//
// Events that arrive between two polls are applied in order at the next poll. When one event
// would undo an edge made earlier in the same poll (a touch that began and ended, a key pressed
// and released), the undoing event and everything after it for that finger or key wait for the
// next poll, so every press is seen by the game for at least one frame.
//
// Tests and scripts drive input through the simulate* calls; the window feeds the same calls.
#include "platform/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame.
struct Touch {
    int fingerId = -1;
    Vec2 position{0, 0};      // screen pixels, y up
    Vec2 deltaPosition{0, 0}; // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// The keys the game reads. Escape is also the phone's back key.
enum class KeyCode {
    None,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    Count
};

class Input {
public:
    // Touches of this frame, in the order their fingers went down.
    static int touchCount();
    /// The i-th touch of this frame; an out-of-range index logs and gives an empty touch
    /// (finger -1, position NaN).
    static Touch getTouch(int index);
    static bool touchSupported();

    static Vec2 mousePosition();
    /// Buttons 0 (left, the primary pointer), 1 (right), 2 (middle); others are never down.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    /// A key or a mouse button went down this frame.
    static bool anyKeyDown();
    /// Text typed since the previous frame (UTF-8), for input fields.
    static const std::string& inputString();

    /// Whether the application is in the background now.
    static bool applicationPaused();

    // Feeding input (window events, scripts, tests). Applied at the next poll.
    static void simulateTouchDown(int fingerId, Vec2 position);
    static void simulateTouchMove(int fingerId, Vec2 position);
    static void simulateTouchUp(int fingerId);
    static void simulateTouchCancel(int fingerId);
    static void simulateMouseMove(Vec2 position);
    static void simulateMouseButton(int button, bool down);
    static void simulateKeyDown(KeyCode key);
    static void simulateKeyUp(KeyCode key);
    /// Down at the next poll, up at the poll after it.
    static void simulateKeyPress(KeyCode key);
    static void simulateText(std::string_view utf8);
    /// Goes to the background (true) or comes back (false): every awake component on an active
    /// object gets onApplicationPause at the next poll.
    static void simulateAppPause(bool paused);

    static bool mouseCountsAsTouch();
    static void setMouseCountsAsTouch(bool on);

    /// Applies what arrived since the previous poll (the input hook calls this once a frame).
    static void poll();
    /// Forgets every touch, key, button and queued event (World::reset).
    static void clear();

    static KeyCode keyFromName(std::string_view name);
    static std::string_view keyName(KeyCode key);
};

} // namespace engine
