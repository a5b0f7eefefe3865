#pragma once
// An animation clip asset: curves bound by a path relative to the animated object ("" is that
// object itself, "Body/Arm" a descendant), so one clip poses any tree with the same names, and
// events that call a method by name on the components of the animated object.
//
// File NAME.anim.json:
//   {"length": 0.5, "frameRate": 60, "wrapMode": "Loop",
//    "curves": [{"path": "Arm", "property": "localRotation.z", "keys": [[0, 0], [0.5, 90]]}],
//    "events": [{"time": 0.5, "functionName": "fullyHide", "argument": 1}]}
// "length" defaults to the last key or event time; "keys" takes either AnimationCurve form.
// An event's "argument" is a number (integers pass as int), a text, a bool, or absent.
// Unknown properties and malformed entries are logged and skipped.
#include "platform/anim/animated_property.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/wrap_mode.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class AnimationClip : public Object {
public:
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };
    struct ClipEvent {
        float time = 0.0f; // seconds
        std::string functionName;
        ConstArg argument;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) : Object(std::move(name)) {}

    /// Seconds.
    float length = 0.0f;
    float frameRate = 60.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Binding> bindings;
    /// Kept in time order.
    std::vector<ClipEvent> events;

    void setCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
    void addEvent(ClipEvent event);
    /// Stretches `length` to cover every key and event.
    void fitLength();

    /// Builds a clip from its JSON form; problems are logged against `name`, never thrown.
    static std::unique_ptr<AnimationClip> fromJson(const std::string& name, const nlohmann::json& json);
    /// Reads NAME.anim.json (the Resources loader).
    static std::unique_ptr<AnimationClip> loadFile(const std::string& name, const std::string& file);

    /// Calls `fn` for each event passed while a state's time went from `from` to `to` (seconds,
    /// before wrapping; `to` >= `from`). `includeFrom` also takes an event exactly at `from`
    /// (the first step of a state that starts at 0). `fn` returns false to stop early.
    void forEachCrossedEvent(double from, double to, bool includeFrom, WrapMode mode,
                             const std::function<bool(const ClipEvent&)>& fn) const;

    /// Calls the event's method on every component of `root` that has one of that name; a method
    /// that nobody has is logged once per clip and name.
    void sendEvent(GameObject& root, const ClipEvent& event) const;

private:
    mutable std::vector<std::string> warnedMissing_;
};

} // namespace engine
