/*
 * Collects weighted curve samples per object and property, then blends each group into one value
 * and writes it. A pose goes begin, addClip for each playing state, then apply, which consumes the
 * contributions. Rest values and resolved paths outlive the pose until clear. A property that no
 * clip drove in this pose is not visited by apply and keeps what it last held.
 */
#include "platform/anim/pose_blender.h"

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"

#include <algorithm>

namespace engine {

GameObject* PoseBlender::resolve(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    auto it = paths_.find(path);
    if (it != paths_.end()) {
        GameObject* cached = it->second.get();
        // A re-parented bone no longer answers to the path.
        if (cached && cached->isChildOf(&root)) return cached;
    }
    GameObject* found = root.findChild(path);
    if (found) paths_[path] = Ref<GameObject>(found);
    else paths_.erase(path);
    return found;
}

void PoseBlender::addClip(GameObject& root, const AnimationClip& clip, float time, int layer, float weight) {
    // Written as a negated test so that a NaN weight is rejected along with zero and negative
    // ones.
    if (!(weight > 0.0f)) return;
    for (const AnimationClip::Binding& b : clip.bindings) {
        GameObject* target = resolve(root, b.path);
        if (!target) continue;
        // Keyed by object rather than path, so clips that reach the same object's property blend
        // together.
        Key key{target->instanceId(), static_cast<int>(b.property)};
        Target& t = contributions_[key];
        if (!t.object) t.object = Ref<GameObject>(target);
        t.values.push_back({layer, weight, b.curve.evaluate(time)});
    }
}

void PoseBlender::apply() {
    // Taken out first: writing "active" may run callbacks that sample again.
    auto work = std::move(contributions_);
    contributions_.clear();
    for (auto& [key, target] : work) {
        GameObject* object = target.object.get();
        if (!object) continue;
        auto property = static_cast<AnimatedProperty>(key.second);
        auto rest = restValues_.find(key);
        // The rest value must be read before the first write below, or an animated value would be
        // taken for it.
        if (rest == restValues_.end()) rest = restValues_.emplace(key, readAnimatedProperty(*object, property)).first;
        float restValue = rest->second;
        bool angle = property == AnimatedProperty::LocalRotationZ;
        auto& values = target.values;
        std::stable_sort(values.begin(), values.end(),
                         [](const Contribution& a, const Contribution& b) { return a.layer > b.layer; });
        float remaining = 1.0f;
        float result = 0.0f;
        for (size_t i = 0; i < values.size() && remaining > 0.0f;) {
            size_t end = i;
            float sum = 0.0f;
            while (end < values.size() && values[end].layer == values[i].layer) sum += values[end++].weight;
            // Weights 1 and 1 on one layer become 0.5 each, while 0.25 alone stays 0.25 and leaves
            // the rest to lower layers.
            float scale = sum > 1.0f ? 1.0f / sum : 1.0f;
            float layerSum = 0.0f;
            for (size_t k = i; k < end; ++k) {
                float v = angle ? nearestAngle(values[k].value, restValue) : values[k].value;
                float w = values[k].weight * scale;
                result += remaining * w * v;
                layerSum += w;
            }
            // With weight 0.25 on layer 1 and 1 on layer 0, the upper value counts 0.25, the lower
            // 0.75, and nothing remains for the rest value.
            remaining -= remaining * layerSum;
            i = end;
        }
        if (remaining > 0.0f) result += remaining * restValue;
        writeAnimatedProperty(*object, property, result);
    }
}

void PoseBlender::clear() {
    contributions_.clear();
    restValues_.clear();
    paths_.clear();
}

} // namespace engine
