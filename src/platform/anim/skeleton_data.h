#pragma once
// The data of a skeletal figure as far as the game needs it: named animations with a duration
// and timed events. File NAME.skeleton.json:
//   {"animations": {"idle": {"duration": 1.0, "events": [{"time": 0.5, "name": "hit",
//                                                        "int": 0, "float": 0, "string": ""}]}}}
// Bad entries are logged and skipped.
#include "platform/core/object.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonData : public Object {
public:
    struct EventData {
        float time = 0.0f; // seconds
        std::string name;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    struct AnimationData {
        std::string name;
        float duration = 0.0f;         // seconds
        std::vector<EventData> events; // in time order
    };

    SkeletonData() = default;
    explicit SkeletonData(std::string name) : Object(std::move(name)) {}

    std::map<std::string, AnimationData, std::less<>> animations;

    const AnimationData* findAnimation(std::string_view name) const;
    void addAnimation(AnimationData animation);

    static std::unique_ptr<SkeletonData> fromJson(const std::string& name, const nlohmann::json& json);
    static std::unique_ptr<SkeletonData> loadFile(const std::string& name, const std::string& file);
};

} // namespace engine
