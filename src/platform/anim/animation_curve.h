#pragma once
// A curve of keys with tangents, evaluated as a cubic Hermite spline between neighbouring keys and
// held flat at the first and last value outside them. Clips, easing and authored motions use it.
//
// JSON forms (as a field, or inside a clip):
//   {"keys": [[time, value, inTangent, outTangent], ...]}
//   [[time, value], ...]                 tangents omitted are 0 (flat): each key eases in and out
//   keys may also be objects {"time", "value", "inTangent", "outTangent"}.
// A tangent that is infinite ("Infinity") makes the segment a step: it holds the left key's value.
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {

class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        /// Slopes (value per second) arriving at and leaving the key.
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve constant(float timeStart, float timeEnd, float value);
    /// A straight line: both keys carry the line's slope as tangents.
    static AnimationCurve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// 0 for an empty curve; the first/last value before the first/after the last key.
    float evaluate(float time) const;

    /// Inserts a key in time order; returns its index.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0.0f, 0.0f}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    /// Time of the last key (0 when empty).
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// Reads either JSON form; false (with `error` set) when it is malformed. Keys are sorted.
    bool fromJson(const nlohmann::json& j, std::string& error);
    nlohmann::json toJson() const;

private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldTraits<AnimationCurve> {
    static void read(AnimationCurve& v, const nlohmann::json& j, LoadContext& ctx) {
        std::string error;
        AnimationCurve c;
        if (c.fromJson(j, error)) v = std::move(c);
        else ctx.error("animation curve: " + error);
    }
    static nlohmann::json write(const AnimationCurve& v) { return v.toJson(); }
    static void copy(AnimationCurve& d, const AnimationCurve& s, const CloneContext&) { d = s; }
};

} // namespace engine
