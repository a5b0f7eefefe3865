#pragma once
// A state machine asset for the Animator: states playing clips, parameters, and transitions with
// conditions and exit times.
//
// File NAME.controller.json:
//   {"parameters": [{"name": "show", "type": "Bool", "default": false},
//                   {"name": "hit", "type": "Trigger"}],
//    "states": [{"name": "hidden", "clip": "Popup/Hidden"}, {"name": "show", "clip": "Popup/Show",
//                "speed": 1}],
//    "defaultState": "hidden",
//    "transitions": [{"from": "any", "to": "show",
//                     "conditions": [{"param": "show", "mode": "If"}],
//                     "hasExitTime": false, "exitTime": 1, "duration": 0}]}
// Parameter types: Bool, Trigger, Float, Int. Condition modes: If, IfNot (bools and triggers),
// Greater, Less, Equals, NotEqual (numbers, against "threshold"). "duration" is a cross-fade in
// seconds (0: an instant switch). "exitTime" is a normalised time of the source state. A state's
// clip is a resource name (it may be absent: the state then poses nothing). The default state is
// the first one when "defaultState" is absent. Problems are logged; bad entries are skipped.
#include "platform/anim/animation_clip.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController : public Object {
public:
    enum class ParameterType { Bool, Trigger, Float, Int };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        /// Bools and triggers: 0 or 1.
        float defaultValue = 0.0f;
    };
    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Condition {
        std::string param;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        /// Index into `states`; -1 = from any state.
        int from = -1;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        /// Seconds of cross-fade.
        float duration = 0.0f;
    };

    AnimatorController() = default;
    explicit AnimatorController(std::string name) : Object(std::move(name)) {}

    std::vector<Parameter> parameters;
    std::vector<State> states;
    int defaultState = 0;
    std::vector<Transition> transitions;

    /// -1 when there is no such state.
    int findState(std::string_view name) const;
    const Parameter* findParameter(std::string_view name) const;

    static std::unique_ptr<AnimatorController> fromJson(const std::string& name, const nlohmann::json& json);
    static std::unique_ptr<AnimatorController> loadFile(const std::string& name, const std::string& file);
};

} // namespace engine
