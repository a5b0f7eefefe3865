/*
 * Plays back input from a JSON list of events, each tied to a frame number or a game time. Loading
 * checks every entry, turns the good ones into ScriptEvents and appends them to one static list.
 * Once a frame feedDue walks that list from its cursor and passes due events to Input's simulate
 * calls, so they take the same queue as other simulated input. It has to run before that frame's
 * poll for them to count in the same frame.
 */
#include "platform/input/input_script.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

enum class Type { TouchDown, TouchMove, TouchUp, Key, KeyDown, KeyUp, MouseMove, MouseButton, Text, Pause };

// With neither a frame nor a time the defaults stand: frame 0, which is due at the first feed.
struct ScriptEvent {
    bool byTime = false;
    long long frame = 0;
    double time = 0.0;
    Type type = Type::Key;
    int id = 0;
    Vec2 position{0, 0};
    KeyCode key = KeyCode::None;
    bool flag = false;
    std::string text;
};

/// Far beyond any script written by hand or by a recorder; /dev/zero is not read for ever.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;
/// About 190 days at 60 frames a second: later moments are mistakes, not plans.
constexpr double kLastFrame = 1e9;
constexpr double kLastSecond = kLastFrame / 60.0;
/// Screen pixels; far outside any screen, still exact in a float.
constexpr double kMaxCoordinate = 1e6;
// Small enough for an id to go from double to int without loss.
constexpr double kMaxId = 1e6;

struct Script {
    std::vector<ScriptEvent> events;
    size_t next = 0; // the first event not yet fed: fed ones stay until the script is cleared
};

Script& script() {
    static Script s;
    return s;
}

/// A number under `key` from `low` to `high` (a whole one when `whole`). Absent: `out` stays and
/// the answer is true; present but unfit: false, with the reason.
bool ranged(const nlohmann::json& j, const char* key, double low, double high, bool whole, double& out,
            std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // A value that isn't a number becomes NaN, so the finite test below rejects it with the same
    // message as one out of range.
    double v = it->is_number() ? it->get<double>() : NAN;
    // For a whole number 3.0 passes and 3.5 does not.
    if (!std::isfinite(v) || v < low || v > high || (whole && v != std::floor(v))) {
        // The limits are cut to whole numbers for the message, so the time limit of 1e9 / 60 reads
        // as 16666666.
        why = std::string("\"") + key + "\" must be a " + (whole ? "whole number" : "number") + " from " +
              std::to_string(static_cast<long long>(low)) + " to " + std::to_string(static_cast<long long>(high));
        return false;
    }
    out = v;
    return true;
}

// On false the reason is in why and the event may be half filled, so the caller has to drop it.
bool parseEvent(const nlohmann::json& j, ScriptEvent& e, std::string& why) {
    if (!j.is_object()) return why = "not an object", false;
    double v = 0;
    // When both are given, frame wins and time is not even checked.
    if (j.contains("frame")) {
        if (!ranged(j, "frame", 0, kLastFrame, true, v, why)) return false;
        e.frame = static_cast<long long>(v);
    } else if (j.contains("time")) {
        if (!ranged(j, "time", 0, kLastSecond, false, v, why)) return false;
        e.byTime = true;
        e.time = v;
    }
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return why = "missing type", false;
    std::string type = t->get<std::string>();
    static const std::pair<const char*, Type> kTypes[] = {
        {"touchDown", Type::TouchDown}, {"touchMove", Type::TouchMove},
        {"touchUp", Type::TouchUp},     {"key", Type::Key},
        {"keyDown", Type::KeyDown},     {"keyUp", Type::KeyUp},
        {"mouseMove", Type::MouseMove}, {"mouseButton", Type::MouseButton},
        {"text", Type::Text},           {"pause", Type::Pause},
        {"appPause", Type::Pause}};
    bool known = false;
    for (auto& [name, ty] : kTypes)
        if (type == name) e.type = ty, known = true;
    if (!known) return why = "unknown type \"" + type + "\"", false;
    double id = 0;
    // Both keys write the same number, and button is read second, so it wins over id. Buttons up
    // to 15 parse, but Input drops those above 2.
    if (!ranged(j, "id", 0, kMaxId, true, id, why) || !ranged(j, "button", 0, 15, true, id, why)) return false;
    e.id = static_cast<int>(id);
    bool needsPos = e.type == Type::TouchDown || e.type == Type::TouchMove || e.type == Type::MouseMove;
    if (needsPos && !(j.contains("x") && j.contains("y"))) return why = "missing x or y", false;
    double x = 0, y = 0;
    // Types that need no position still have x and y checked when present, so a bad one rejects
    // the event; when absent they stay 0.
    if (!ranged(j, "x", -kMaxCoordinate, kMaxCoordinate, false, x, why) ||
        !ranged(j, "y", -kMaxCoordinate, kMaxCoordinate, false, y, why))
        return false;
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    if (e.type == Type::Key || e.type == Type::KeyDown || e.type == Type::KeyUp) {
        auto k = j.find("key");
        if (k == j.end() || !k->is_string()) return why = "missing key", false;
        // Takes the short names as well, such as "7" or "Back". The name "None" is refused as
        // unknown, because None is also the answer for no match.
        e.key = Input::keyFromName(k->get<std::string>());
        if (e.key == KeyCode::None) return why = "unknown key \"" + k->get<std::string>() + "\"", false;
    }
    if (e.type == Type::Pause) {
        auto p = j.find("paused");
        // Pausing is the default: only an explicit false brings the application back, and a
        // missing or non-boolean value means true.
        e.flag = p == j.end() || !p->is_boolean() || p->get<bool>();
    }
    if (e.type == Type::MouseButton) {
        auto d = j.find("down");
        // The default is the other way round here: without an explicit true the event is a
        // release.
        e.flag = d != j.end() && d->is_boolean() && d->get<bool>();
    }
    if (e.type == Type::Text) {
        auto s = j.find("text");
        if (s == j.end() || !s->is_string()) return why = "missing text", false;
        e.text = s->get<std::string>();
    }
    return true;
}

void feed(const ScriptEvent& e) {
    switch (e.type) {
    case Type::TouchDown: Input::simulateTouchDown(e.id, e.position); break;
    case Type::TouchMove: Input::simulateTouchMove(e.id, e.position); break;
    case Type::TouchUp: Input::simulateTouchUp(e.id); break;
    case Type::Key: Input::simulateKeyPress(e.key); break;
    case Type::KeyDown: Input::simulateKeyDown(e.key); break;
    case Type::KeyUp: Input::simulateKeyUp(e.key); break;
    case Type::MouseMove: Input::simulateMouseMove(e.position); break;
    case Type::MouseButton: Input::simulateMouseButton(e.id, e.flag); break;
    case Type::Text: Input::simulateText(e.text); break;
    case Type::Pause: Input::simulateAppPause(e.flag); break;
    }
}

} // namespace

bool InputScript::loadText(std::string_view text) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        Log::error("Input script: expected a JSON list of events");
        return false;
    }
    int index = 0;
    auto& events = script().events;
    // A second load adds to the first: its events go behind those still pending and wait for them.
    events.reserve(events.size() + root.size());
    for (const auto& j : root) {
        ScriptEvent e;
        std::string why;
        // One bad entry is logged and skipped while the rest load, so the result is true even if
        // no entry was usable. The logged index counts from 0 and includes skipped entries.
        if (parseEvent(j, e, why)) events.push_back(std::move(e));
        else Log::error("Input script: event " + std::to_string(index) + " skipped: " + why);
        ++index;
    }
    return true;
}

bool InputScript::load(const std::filesystem::path& file) {
    // A FIFO or a device would block or never end: only a plain file of a sane size is read,
    // and no more of it than the cap even if it grows meanwhile.
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        Log::error("Input script: cannot read " + file.string());
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Log::error("Input script: " + file.string() + " is not a regular file");
        return false;
    }
    auto size = std::filesystem::file_size(file, ec);
    // The error code is tested first because file_size returns the largest possible value on
    // failure.
    if (ec || size > kMaxScriptBytes) {
        Log::error("Input script: " + file.string() + " is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                   " MB");
        return false;
    }
    // Binary mode keeps the bytes as they are, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Input script: cannot read " + file.string());
        return false;
    }
    std::string text;
    text.reserve(static_cast<size_t>(size));
    char chunk[1 << 16];
    // The last, short read sets the stream's fail state but still delivers bytes, which gcount
    // reveals. A file of 70000 bytes comes as 65536, then 4464, then an empty read that ends the
    // loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            Log::error("Input script: " + file.string() + " is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                       " MB");
            return false;
        }
    }
    return loadText(text);
}

void InputScript::feedDue() {
    Script& s = script();
    // File order is kept: the first event not yet due holds back the ones after it.
    while (s.next < s.events.size()) {
        const ScriptEvent& e = s.events[s.next];
        bool due = e.byTime ? Time::reached(Time::time(), 0.0, e.time) : Time::frameCount() >= e.frame;
        if (!due) break;
        feed(e);
        ++s.next;
    }
    // Once all are fed the list is emptied and the cursor goes back to 0, so fed events don't pile
    // up when more scripts are loaded.
    if (s.next == s.events.size() && s.next > 0) {
        s.events.clear();
        s.next = 0;
    }
}

int InputScript::pendingCount() { return static_cast<int>(script().events.size() - script().next); }
void InputScript::clear() {
    // List and cursor must be reset together: a cursor left past the end would skip newly loaded
    // events and make pendingCount wrong.
    script().events.clear();
    script().next = 0;
}

} // namespace engine
