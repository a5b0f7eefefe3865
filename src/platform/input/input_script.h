#pragma once
// Timed input for headless runs (`--input-script FILE`) and tests: a JSON list of events, each
// fed to Input at the poll of the frame it names, before that poll applies them.
//
//   [
//     {"frame": 10, "type": "touchDown", "id": 0, "x": 100, "y": 200},
//     {"frame": 12, "type": "touchMove", "id": 0, "x": 140, "y": 210},
//     {"frame": 14, "type": "touchUp",   "id": 0},
//     {"time": 1.5, "type": "key",     "key": "Escape"},     // down this frame, up the next
//     {"frame": 20, "type": "keyDown", "key": "Alpha1"},
//     {"frame": 22, "type": "keyUp",   "key": "Alpha1"},
//     {"frame": 30, "type": "mouseMove", "x": 10, "y": 10},
//     {"frame": 31, "type": "mouseButton", "button": 1, "down": true},
//     {"frame": 40, "type": "text", "text": "abc"},
//     {"frame": 50, "type": "pause", "paused": true}
//   ]
//
// When: "frame" N is the frame whose Time::frameCount() is N (the first frame of a run is 1);
// "time" T (seconds of game time) is the first frame whose Time::time() has reached T. An event
// with neither happens on the first frame. Events are kept in file order; one whose moment has
// passed is fed at the next poll. Positions are screen pixels from the lower-left corner, y up.
// Keys are named as KeyCode is ("Escape", "Alpha1", "Space", ...; "Back" is Escape, "1" Alpha1).
// "frame" is a whole number from 0 to 10^9, "time" a number of seconds from 0 to as many frames at
// 60 a second, "id" a whole number to 10^6, "button" 0 to 15, positions within +-10^6 pixels.
// An entry that cannot be read or is out of range is skipped with a logged error naming its
// index; a file that is not a JSON list loads nothing. Only a regular file of at most 16 MB is
// read (a device or a pipe is refused at once).
#include <filesystem>
#include <string_view>

namespace engine {

class InputScript {
public:
    static bool load(const std::filesystem::path& file);
    static bool loadText(std::string_view json);
    /// Feeds the events that are due (the input hook calls this just before Input::poll).
    static void feedDue();
    static int pendingCount();
    static void clear();
};

} // namespace engine
