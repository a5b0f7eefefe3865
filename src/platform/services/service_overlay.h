#pragma once
// The full-screen overlay a local service stand-in shows in place of a real SDK screen: a
// rewarded video counting down, an interstitial, the leaderboard or achievement screen. While
// it is visible, submitDrawing() (the services area's animation-phase hook) puts it on the
// screen above everything else: a dark backdrop, a panel, a play sign for ads, a line per text
// line for the other screens, and the countdown bar. The words themselves are in `current()`
// (tests and the log read them; the draw list has no text). One overlay at a time: a newer one
// replaces an older one. Main thread only.
#include <string>

namespace engine::services {

class ServiceOverlay {
public:
    struct State {
        bool visible = false;
        std::string owner;  // which stand-in shows it ("ads", "gameServices")
        std::string title;  // big line: "Rewarded video", "Leaderboard"
        std::string text;   // smaller lines, '\n' separated: countdown, scores
        float progress = 0; // 0..1 for a countdown bar; 0 when there is none
    };

    static const State& current();
    static void show(std::string owner, std::string title, std::string text);
    /// Changes the text and bar of the visible overlay when `owner` shows it.
    static void update(const std::string& owner, std::string text, float progress);
    /// Hides the overlay when `owner` shows it (a newer owner's overlay stays).
    static void hide(const std::string& owner);
    static void clear();
    /// Submits this frame's geometry to the draw list when visible.
    static void submitDrawing();
    /// Sorting order of the overlay's screen items: above every canvas the game authors.
    static constexpr int kSortingOrder = 30000;
};

} // namespace engine::services
