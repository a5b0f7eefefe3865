/*
 * Holds keys sorted by time and interpolates between them, and converts them to and from JSON. The
 * sort order is what evaluate relies on for its binary search. The constructor sorts whatever it
 * is given, fromJson goes through that constructor, and addKey inserts at the right place, so new
 * ways to change the keys must keep the order as well.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys with equal times in the order given, so two keys at one time form a
    // jump from the first value to the second.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero, so the slope is 0 there.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value; // NaN lands here too
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment is [hi - 1, hi].
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The two checks above leave only times between the first and last key, so hi is neither the
    // beginning nor the end and both neighbours exist.
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent on either side of the segment makes it a step. It must be caught before
    // the formula, which would give infinite or undefined values.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt. From value 0
    // at time 0 to 10 at time 1 with flat tangents, time 0.25 gives h01 = 0.15625 and a result of
    // 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// A key at an existing time goes after the ones already there. Indices at or above the returned
// one shift up by one.
int AnimationCurve::addKey(const Keyframe& key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    int index = static_cast<int>(it - keys_.begin());
    keys_.insert(it, key);
    return index;
}

namespace {
bool readNumber(const nlohmann::json& j, float& out) {
    double d;
    if (!detail::floatFromJson(j, d)) return false;
    out = static_cast<float>(d);
    return true;
}
} // namespace

// One bad key rejects the whole list. The curve is replaced only at the end, so on failure it
// keeps its previous keys.
bool AnimationCurve::fromJson(const nlohmann::json& j, std::string& error) {
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) {
            error = "expected \"keys\"";
            return false;
        }
        list = &*it;
    }
    if (!list->is_array()) {
        error = "expected a list of keys";
        return false;
    }
    std::vector<Keyframe> keys;
    for (const auto& k : *list) {
        Keyframe key;
        bool ok = true;
        if (k.is_array()) {
            // Tangents come as a pair, so a list of three numbers is refused.
            if (k.size() != 2 && k.size() != 4) ok = false;
            else {
                ok = readNumber(k[0], key.time) && readNumber(k[1], key.value);
                if (ok && k.size() == 4) ok = readNumber(k[2], key.inTangent) && readNumber(k[3], key.outTangent);
            }
        } else if (k.is_object()) {
            ok = k.contains("time") && k.contains("value") && readNumber(k["time"], key.time) &&
                 readNumber(k["value"], key.value);
            if (ok && k.contains("inTangent")) ok = readNumber(k["inTangent"], key.inTangent);
            if (ok && k.contains("outTangent")) ok = readNumber(k["outTangent"], key.outTangent);
        } else {
            ok = false;
        }
        // Only the time has to be finite, since a NaN time would break the sorting. Tangents may
        // be infinite, which marks a step.
        if (!ok || !std::isfinite(key.time)) {
            error = "a key must be [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        keys.push_back(key);
    }
    *this = AnimationCurve(std::move(keys));
    return true;
}

// Writes the object form with all four numbers per key, one of the forms fromJson accepts.
nlohmann::json AnimationCurve::toJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keys_)
        keys.push_back({detail::floatToJson(k.time), detail::floatToJson(k.value), detail::floatToJson(k.inTangent),
                        detail::floatToJson(k.outTangent)});
    return nlohmann::json{{"keys", keys}};
}

} // namespace engine
