/*
 * Builds a state machine from JSON in one pass, turning state names into indices so that nothing
 * has to look them up by name later. States are read before the default state and the transitions,
 * because both are resolved through findState against the list filled so far. loadFile only turns
 * the file's text into JSON and hands it to fromJson. Both return a controller even on failure,
 * possibly an empty one, so a caller learns of trouble from the log and not from a null pointer.
 */
#include "platform/anim/animator_controller.h"

#include "platform/anim/named_enum.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"

#include <algorithm>

#include <fstream>
#include <sstream>

namespace engine {

int AnimatorController::findState(std::string_view name) const {
    // With duplicate names the first state wins, so transitions can't reach a later one by name.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result points into `parameters`, so adding or removing parameters can leave it dangling.
const AnimatorController::Parameter* AnimatorController::findParameter(std::string_view name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {
// Booleans are turned into 1 or 0 here, which lets a Bool parameter write "default": true and be
// stored as 1. A missing key or a value that can't be read as a number gives the fallback.
float numberOr(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    double d;
    return detail::floatFromJson(*it, d) ? static_cast<float>(d) : fallback;
}
} // namespace

std::unique_ptr<AnimatorController> AnimatorController::fromJson(const std::string& name, const nlohmann::json& j) {
    auto ctl = std::make_unique<AnimatorController>(name);
    auto bad = [&](const std::string& what) { Log::error("Animator controller '" + name + "': " + what); };
    if (!j.is_object()) {
        bad("expected a JSON object");
        return ctl;
    }
    // Unknown keys are only reported; the rest of the file still loads.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "parameters" && it.key() != "states" && it.key() != "defaultState" && it.key() != "transitions")
            bad("unknown key '" + it.key() + "'");
    if (j.contains("parameters") && j["parameters"].is_array()) {
        for (const auto& p : j["parameters"]) {
            int type = 0;
            // The names must stay in the order of ParameterType, since the position found is cast
            // straight to it: "Float" gives 2, which is ParameterType::Float.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
                !detail::readNamedEnum(p["type"], type, {"Bool", "Trigger", "Float", "Int"})) {
                bad("a parameter needs a \"name\" and a \"type\" (Bool, Trigger, Float, Int)");
                continue;
            }
            ctl->parameters.push_back(
                {p["name"].get<std::string>(), static_cast<ParameterType>(type), numberOr(p, "default", 0.0f)});
        }
    }
    if (j.contains("states") && j["states"].is_array()) {
        for (const auto& s : j["states"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                bad("a state needs a \"name\"");
                continue;
            }
            State st;
            st.name = s["name"].get<std::string>();
            st.speed = numberOr(s, "speed", 1.0f);
            if (s.contains("clip") && s["clip"].is_string()) {
                std::string clipName = s["clip"].get<std::string>();
                st.clip = Resources::load<AnimationClip>(clipName);
                // The state is kept without its clip, so transitions that name it still resolve
                // and the indices of later states don't shift.
                if (!st.clip) bad("state '" + st.name + "': clip '" + clipName + "' not found");
            }
            ctl->states.push_back(std::move(st));
        }
    }
    // defaultState stays 0 here although there is no state 0, so check `states` before indexing
    // with it.
    if (ctl->states.empty()) bad("no states");
    if (j.contains("defaultState")) {
        // Only a name is accepted: a number gives -1, is logged, and leaves the default at state
        // 0.
        int d = j["defaultState"].is_string() ? ctl->findState(j["defaultState"].get<std::string>()) : -1;
        if (d < 0) bad("unknown default state " + j["defaultState"].dump());
        else ctl->defaultState = d;
    }
    if (j.contains("transitions") && j["transitions"].is_array()) {
        for (const auto& t : j["transitions"]) {
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
                bad("a transition needs \"to\"");
                continue;
            }
            Transition tr;
            // A missing or non-string "from" means any state. The word "any" is reserved, so a
            // state of that name can't be chosen as a source.
            std::string from = t.contains("from") && t["from"].is_string() ? t["from"].get<std::string>() : "any";
            tr.from = from == "any" ? -1 : ctl->findState(from);
            tr.to = ctl->findState(t["to"].get<std::string>());
            // -1 in `from` stands both for any state and for a failed lookup, so the text is
            // tested as well: "any" passes with -1, while a misspelt "hiden" is refused.
            if ((from != "any" && tr.from < 0) || tr.to < 0) {
                bad("transition " + from + " -> " + t["to"].get<std::string>() + ": unknown state");
                continue;
            }
            // Only a JSON true counts; a 1 here reads as false.
            tr.hasExitTime = t.contains("hasExitTime") && t["hasExitTime"].is_boolean() && t["hasExitTime"].get<bool>();
            tr.exitTime = numberOr(t, "exitTime", 1.0f);
            tr.duration = std::max(0.0f, numberOr(t, "duration", 0.0f));
            bool ok = true;
            if (t.contains("conditions") && t["conditions"].is_array()) {
                for (const auto& c : t["conditions"]) {
                    // Without a "mode" this stays 0, which is ConditionMode::If. The list of names
                    // below must keep the order of that enum.
                    int mode = 0;
                    if (!c.is_object() || !c.contains("param") || !c["param"].is_string() ||
                        (c.contains("mode") &&
                         !detail::readNamedEnum(c["mode"], mode,
                                                {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}))) {
                        bad("a condition needs \"param\" and a known \"mode\"");
                        // One bad condition drops the whole transition, because without it the
                        // transition would fire more easily than was written. The loop goes on so
                        // that every bad condition gets logged.
                        ok = false;
                        continue;
                    }
                    tr.conditions.push_back({c["param"].get<std::string>(), static_cast<ConditionMode>(mode),
                                             numberOr(c, "threshold", 0.0f)});
                }
            }
            if (!ok) continue;
            // Such a transition would have nothing to hold it back from firing at once.
            if (tr.conditions.empty() && !tr.hasExitTime) {
                bad("transition " + from + " -> " + t["to"].get<std::string>() +
                    " has neither conditions nor an exit time");
                continue;
            }
            ctl->transitions.push_back(std::move(tr));
        }
    }
    return ctl;
}

std::unique_ptr<AnimatorController> AnimatorController::loadFile(const std::string& name, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns off exceptions, so broken text comes back as a discarded value. A file that
    // can't be opened yields empty text and ends in the same branch.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        Log::error("Animator controller '" + name + "': the file is not valid JSON");
        return std::make_unique<AnimatorController>(name);
    }
    return fromJson(name, j);
}

} // namespace engine
