#pragma once
// The data of a skeletal figure: named animations with a duration and timed events, and, when
// the figure is to be seen, its bones (a tree of joints in the figure's own units), the slots
// drawn on them (rectangles with a colour and a sprite, in drawing order) and, per animation,
// rotation keys per bone. File NAME.skeleton.json:
//   {"bones": [{"name": "hip", "x": 0, "y": 85, "rotation": 90},
//              {"name": "back", "parent": "hip", "x": 8, "rotation": 0}],
//    "slots": [{"bone": "back", "x": 0, "y": 0, "rotation": 0, "width": 44, "height": 10,
//               "pivot": [0.11, 0.5], "color": [1, 1, 1, 1], "sprite": "stick"}],
//    "animations": {"idle": {"duration": 1.0, "rotations": {"back": [[0, 0], [0.5, 4], [1, 0]]},
//                            "events": [{"time": 0.5, "name": "hit", "int": 0, "float": 0,
//                                        "string": ""}]}}}
// Rotations are degrees counter-clockwise of a bone against its parent; keys are [seconds,
// degrees], eased linearly, held before the first and after the last. A bone's parent must come
// before it. Bad entries are logged and skipped.
#include "platform/assets/sprite.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <nlohmann/json.hpp>

#include <functional>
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
        /// Bone index -> rotation keys (seconds, degrees) in time order.
        std::map<int, std::vector<std::pair<float, float>>> rotations;
    };
    struct Bone {
        std::string name;
        int parent = -1; // an earlier bone, or -1 for a bone on the figure's origin
        Vec2 position{0.0f, 0.0f};
        float rotation = 0.0f; // degrees, the rest pose
    };
    struct Slot {
        int bone = 0;
        Vec2 position{0.0f, 0.0f}; // of the pivot, in the bone's frame
        float rotation = 0.0f;
        Vec2 size{0.0f, 0.0f};
        Vec2 pivot{0.5f, 0.5f}; // fraction of the size
        Color color;
        std::string spriteName; // empty: a plain rectangle
        Ref<Sprite> sprite;     // loaded on first draw
        bool spriteLoaded = false;
    };
    /// A bone's frame in the figure's space: where its origin lies and its two axes.
    struct Frame {
        Vec2 origin{0.0f, 0.0f};
        Vec2 xAxis{1.0f, 0.0f};
        Vec2 yAxis{0.0f, 1.0f};
        Vec2 apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    };

    SkeletonData() = default;
    explicit SkeletonData(std::string name) : Object(std::move(name)) {}

    std::map<std::string, AnimationData, std::less<>> animations;
    std::vector<Bone> bones;
    std::vector<Slot> slots;

    const AnimationData* findAnimation(std::string_view name) const;
    int findBone(std::string_view name) const;
    /// The rotation of `bone` at `time` s of `animation` (its rest rotation when the animation
    /// has no keys for it, or there is no animation).
    float boneRotation(int bone, const AnimationData* animation, float time) const;
    /// Every bone's rest rotation, in bone order.
    std::vector<float> restRotations() const;
    /// Sets the rotations of the bones `animation` keys to their values at `time` s.
    void applyRotations(const AnimationData& animation, float time, std::vector<float>& rotations) const;
    /// The bones' frames for the given rotations (one per bone, in bone order).
    std::vector<Frame> pose(const std::vector<float>& rotations) const;
    void addAnimation(AnimationData animation);

    static std::unique_ptr<SkeletonData> fromJson(const std::string& name, const nlohmann::json& json);
    static std::unique_ptr<SkeletonData> loadFile(const std::string& name, const std::string& file);

private:
    void readFigure(const nlohmann::json& j, const std::function<void(const std::string&)>& bad);
    void readRotations(const nlohmann::json& a, AnimationData& anim,
                       const std::function<void(const std::string&)>& bad) const;
};

} // namespace engine
