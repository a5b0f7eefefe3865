#include "platform/input/input_script.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Type { TouchDown, TouchMove, TouchUp, Key, KeyDown, KeyUp, MouseMove, MouseButton, Text, Pause };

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

std::vector<ScriptEvent>& events() {
    static std::vector<ScriptEvent> e;
    return e;
}

bool number(const nlohmann::json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

bool parseEvent(const nlohmann::json& j, ScriptEvent& e, std::string& why) {
    if (!j.is_object()) return why = "not an object", false;
    double v = 0;
    if (number(j, "frame", v)) e.frame = static_cast<long long>(v);
    else if (number(j, "time", v)) e.byTime = true, e.time = v;
    else if (j.contains("frame") || j.contains("time")) return why = "bad frame or time", false;
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return why = "missing type", false;
    std::string type = t->get<std::string>();
    static const std::pair<const char*, Type> kTypes[] = {
        {"touchDown", Type::TouchDown}, {"touchMove", Type::TouchMove}, {"touchUp", Type::TouchUp},
        {"key", Type::Key}, {"keyDown", Type::KeyDown}, {"keyUp", Type::KeyUp},
        {"mouseMove", Type::MouseMove}, {"mouseButton", Type::MouseButton}, {"text", Type::Text},
        {"pause", Type::Pause}, {"appPause", Type::Pause}};
    bool known = false;
    for (auto& [name, ty] : kTypes)
        if (type == name) e.type = ty, known = true;
    if (!known) return why = "unknown type \"" + type + "\"", false;
    if (number(j, "id", v)) e.id = static_cast<int>(v);
    if (number(j, "button", v)) e.id = static_cast<int>(v);
    bool needsPos = e.type == Type::TouchDown || e.type == Type::TouchMove || e.type == Type::MouseMove;
    double x = 0, y = 0;
    if (needsPos && !(number(j, "x", x) && number(j, "y", y))) return why = "missing x or y", false;
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    if (e.type == Type::Key || e.type == Type::KeyDown || e.type == Type::KeyUp) {
        auto k = j.find("key");
        if (k == j.end() || !k->is_string()) return why = "missing key", false;
        e.key = Input::keyFromName(k->get<std::string>());
        if (e.key == KeyCode::None) return why = "unknown key \"" + k->get<std::string>() + "\"", false;
    }
    if (e.type == Type::Pause) {
        auto p = j.find("paused");
        e.flag = p == j.end() || !p->is_boolean() || p->get<bool>();
    }
    if (e.type == Type::MouseButton) {
        auto d = j.find("down");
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
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        Log::error("Input script: expected a JSON list of events");
        return false;
    }
    int index = 0;
    for (const auto& j : root) {
        ScriptEvent e;
        std::string why;
        if (parseEvent(j, e, why)) events().push_back(std::move(e));
        else Log::error("Input script: event " + std::to_string(index) + " skipped: " + why);
        ++index;
    }
    return true;
}

bool InputScript::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Input script: cannot read " + file.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str());
}

void InputScript::feedDue() {
    auto& list = events();
    size_t n = 0;
    // File order is kept: the first event not yet due holds back the ones after it.
    while (n < list.size()) {
        const ScriptEvent& e = list[n];
        bool due = e.byTime ? Time::time() + 1e-9 >= e.time : Time::frameCount() >= e.frame;
        if (!due) break;
        feed(e);
        ++n;
    }
    list.erase(list.begin(), list.begin() + static_cast<long>(n));
}

int InputScript::pendingCount() { return static_cast<int>(events().size()); }
void InputScript::clear() { events().clear(); }

} // namespace engine
