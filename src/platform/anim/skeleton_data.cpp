#include "platform/anim/skeleton_data.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

const SkeletonData::AnimationData* SkeletonData::findAnimation(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

void SkeletonData::addAnimation(AnimationData animation) {
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const EventData& a, const EventData& b) { return a.time < b.time; });
    std::string key = animation.name;
    animations[key] = std::move(animation);
}

std::unique_ptr<SkeletonData> SkeletonData::fromJson(const std::string& name, const nlohmann::json& j) {
    auto data = std::make_unique<SkeletonData>(name);
    auto bad = [&](const std::string& what) { Log::error("Skeleton data '" + name + "': " + what); };
    if (!j.is_object() || !j.contains("animations") || !j["animations"].is_object()) {
        bad("expected {\"animations\": {...}}");
        return data;
    }
    for (auto it = j["animations"].begin(); it != j["animations"].end(); ++it) {
        const auto& a = it.value();
        AnimationData anim;
        anim.name = it.key();
        double d = 0;
        if (!a.is_object() || !a.contains("duration") || !detail::floatFromJson(a["duration"], d) || !(d >= 0) ||
            !std::isfinite(d)) {
            bad("animation '" + anim.name + "' needs a duration of 0 s or more");
            continue;
        }
        anim.duration = static_cast<float>(d);
        if (a.contains("events") && a["events"].is_array()) {
            for (const auto& e : a["events"]) {
                EventData ev;
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                    !detail::floatFromJson(e["time"], d)) {
                    bad("an event of '" + anim.name + "' needs \"time\" and \"name\"");
                    continue;
                }
                ev.time = static_cast<float>(d);
                ev.name = e["name"].get<std::string>();
                if (e.contains("int") && e["int"].is_number_integer()) ev.intValue = e["int"].get<int>();
                if (e.contains("float") && detail::floatFromJson(e["float"], d)) ev.floatValue = static_cast<float>(d);
                if (e.contains("string") && e["string"].is_string()) ev.stringValue = e["string"].get<std::string>();
                anim.events.push_back(std::move(ev));
            }
        }
        data->addAnimation(std::move(anim));
    }
    return data;
}

std::unique_ptr<SkeletonData> SkeletonData::loadFile(const std::string& name, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        Log::error("Skeleton data '" + name + "': the file is not valid JSON");
        return std::make_unique<SkeletonData>(name);
    }
    return fromJson(name, j);
}

} // namespace engine
