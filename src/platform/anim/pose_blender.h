#pragma once
// Mixes what several clip states say about each animated property and writes the result, for
// the clip player and the animator:
//   layers are taken from the highest down; within a layer the weights of the states that drive
//   the property are normalised when they sum above 1; a layer takes what weight is left
//   (1 minus what higher layers took) times its own sum; what remains after the lowest layer
//   keeps the property's rest value, recorded the first time the property is driven.
// Angles blend by their nearest turn to the rest angle; "active" switches at 0.5.
#include "platform/anim/animated_property.h"
#include "platform/core/ref.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class AnimationClip;

class PoseBlender {
public:
    /// The object at `path` below `root` ("" is root), cached until it is destroyed.
    GameObject* resolve(GameObject& root, const std::string& path);

    /// Starts a new pose.
    void begin() { contributions_.clear(); }
    /// Every curve of `clip` at clip-local `time`, on `layer` with `weight`.
    void addClip(GameObject& root, const AnimationClip& clip, float time, int layer, float weight);
    /// Writes every property some state drove since `begin`.
    void apply();

    /// Forgets rest values and cached paths (a rebuilt tree).
    void clear();

private:
    struct Contribution {
        int layer;
        float weight;
        float value;
    };
    struct Target {
        Ref<GameObject> object;
        std::vector<Contribution> values;
    };
    using Key = std::pair<int, int>; // instance id, property
    std::map<Key, Target> contributions_;
    std::map<Key, float> restValues_;
    std::unordered_map<std::string, Ref<GameObject>> paths_;
};

} // namespace engine
