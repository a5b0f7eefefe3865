/*
 * Loads skeleton data from JSON and answers questions about it: which animation has a name, how
 * far a bone is turned at a time, and where the bones end up. loadFile parses the text and
 * fromJson reads bones and slots first, then the animations, whose rotation keys look bones up by
 * name. Malformed items are logged and skipped while the rest is kept. To pose a figure, start
 * from restRotations, overlay animations with applyRotations, and pass the result to pose. Sorted
 * keys and parents stored before their children are what the lookups and pose rely on.
 */
#include "platform/anim/skeleton_data.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace engine {

const SkeletonData::AnimationData* SkeletonData::findAnimation(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

void SkeletonData::addAnimation(AnimationData animation) {
    // Playback walks events in list order, so they must ascend in time; events at the same time
    // keep their given order.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const EventData& a, const EventData& b) { return a.time < b.time; });
    std::string key = animation.name;
    // An animation with the same name replaces the earlier one.
    animations[key] = std::move(animation);
}

int SkeletonData::findBone(std::string_view name) const {
    // With duplicate names the first bone wins.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

float SkeletonData::boneRotation(int bone, const AnimationData* animation, float time) const {
    // An index outside the bone list counts as a rest of 0 instead of reading out of bounds.
    const float rest = bone >= 0 && bone < static_cast<int>(bones.size()) ? bones[static_cast<size_t>(bone)].rotation
                                                                          : 0.0f;
    if (!animation) return rest;
    auto it = animation->rotations.find(bone);
    if (it == animation->rotations.end() || it->second.empty()) return rest;
    const auto& keys = it->second;
    // Times up to the first key hold its value. The negated test also sends a NaN time here.
    if (!(time > keys.front().first)) return keys.front().second;
    for (size_t k = 1; k < keys.size(); ++k) {
        // Finds the first key at or after the time. Two keys sharing a time make a jump: the
        // earlier one's value holds at that moment and the later one's applies just after it.
        if (time > keys[k].first) continue;
        const float span = keys[k].first - keys[k - 1].first;
        const float f = span > 0.0f ? (time - keys[k - 1].first) / span : 1.0f;
        // Blends the plain numbers: keys (0, 10) and (2, 30) at time 0.5 give 10 + 20 * 0.25 = 15.
        // There is no wrap-around, so 350 to 10 turns back through 180.
        return keys[k - 1].second + (keys[k].second - keys[k - 1].second) * f;
    }
    return keys.back().second;
}

std::vector<float> SkeletonData::restRotations() const {
    std::vector<float> out;
    out.reserve(bones.size());
    for (const Bone& b : bones) out.push_back(b.rotation);
    return out;
}

void SkeletonData::applyRotations(const AnimationData& animation, float time, std::vector<float>& rotations) const {
    // Bones without keys keep what the vector already holds, so several animations can be laid
    // over one another, the last one winning where they share a bone.
    for (const auto& [bone, keys] : animation.rotations)
        if (bone >= 0 && bone < static_cast<int>(rotations.size()) && !keys.empty())
            rotations[static_cast<size_t>(bone)] = boneRotation(bone, &animation, time);
}

std::vector<SkeletonData::Frame> SkeletonData::pose(const std::vector<float>& rotations) const {
    std::vector<Frame> frames(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        // A vector shorter than the bone list is allowed; the bones beyond it use their rest
        // rotation.
        const float turn = glm::radians(i < rotations.size() ? rotations[i] : b.rotation);
        // The bone's own axes after the turn: 90 degrees gives x = (0, 1) and y = (-1, 0).
        const Vec2 x(std::cos(turn), std::sin(turn)), y(-std::sin(turn), std::cos(turn));
        if (b.parent < 0) {
            frames[i] = {b.position, x, y};
            continue;
        }
        // The parent's frame must already be filled in, which holds because readFigure accepts
        // only earlier bones as parents.
        const Frame& p = frames[static_cast<size_t>(b.parent)];
        // Expressing the local axes in the parent's axes adds up the turns: a 90 degree bone under
        // a 90 degree parent gets x = (-1, 0), which is 180 degrees.
        frames[i] = {p.apply(b.position), p.xAxis * x.x + p.yAxis * x.y, p.xAxis * y.x + p.yAxis * y.y};
    }
    return frames;
}

namespace {

bool vec2FromJson(const nlohmann::json& j, Vec2& out) {
    double x = 0, y = 0;
    if (!j.is_array() || j.size() != 2 || !detail::floatFromJson(j[0], x) || !detail::floatFromJson(j[1], y))
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    // Checked after narrowing, so a double too large for a float is refused too. By then out has
    // been overwritten, even when the result is false.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

/// A finite number under `key` into `out` (left alone when the key is missing); false when it is bad.
bool numberAt(const nlohmann::json& j, const char* key, float& out) {
    // The test must come first, because operator[] on a const JSON object requires the key to
    // exist.
    if (!j.contains(key)) return true;
    double d = 0;
    if (!detail::floatFromJson(j[key], d) || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

// Appends the bones and slots that read well and reports the others through bad. Bones come first
// because slots refer to them by name.
void SkeletonData::readFigure(const nlohmann::json& j, const std::function<void(const std::string&)>& bad) {
    if (j.contains("bones") && j["bones"].is_array()) {
        for (const auto& b : j["bones"]) {
            Bone bone;
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
                bad("a bone needs a \"name\"");
                continue;
            }
            bone.name = b["name"].get<std::string>();
            if (b.contains("parent")) {
                // findBone sees only the bones accepted so far, so a parent has a lower index than
                // its child and cycles cannot arise. A parent that is not a string gets a negative
                // index and fails the same test. When a bone is skipped, bones naming it as their
                // parent are skipped as well.
                bone.parent = b["parent"].is_string() ? findBone(b["parent"].get<std::string>()) : -2;
                if (bone.parent < 0) {
                    bad("bone '" + bone.name + "' names no earlier bone as its parent; it is skipped");
                    continue;
                }
            }
            if (!numberAt(b, "x", bone.position.x) || !numberAt(b, "y", bone.position.y) ||
                !numberAt(b, "rotation", bone.rotation)) {
                bad("bone '" + bone.name + "' has a bad number; it is skipped");
                continue;
            }
            bones.push_back(std::move(bone));
        }
    }
    if (j.contains("slots") && j["slots"].is_array()) {
        for (const auto& s : j["slots"]) {
            Slot slot;
            slot.bone = s.is_object() && s.contains("bone") && s["bone"].is_string()
                            ? findBone(s["bone"].get<std::string>())
                            : -1;
            // Tested before the other fields are read; it also stops entries that are not objects.
            if (slot.bone < 0) {
                bad("a slot needs the name of a bone");
                continue;
            }
            bool ok = numberAt(s, "x", slot.position.x) && numberAt(s, "y", slot.position.y) &&
                      numberAt(s, "rotation", slot.rotation) && numberAt(s, "width", slot.size.x) &&
                      numberAt(s, "height", slot.size.y);
            if (ok && s.contains("pivot")) ok = vec2FromJson(s["pivot"], slot.pivot);
            if (ok && s.contains("color")) {
                const auto& c = s["color"];
                // A colour of three numbers keeps the alpha of 1 set here.
                double v[4] = {1, 1, 1, 1};
                ok = c.is_array() && (c.size() == 3 || c.size() == 4);
                for (size_t k = 0; ok && k < c.size(); ++k) ok = detail::floatFromJson(c[k], v[k]);
                slot.color = Color(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                   static_cast<float>(v[3]));
            }
            if (ok && s.contains("sprite")) {
                ok = s["sprite"].is_string();
                if (ok) slot.spriteName = s["sprite"].get<std::string>();
            }
            if (!ok) {
                // The bone index was checked above, so it can be used to name the bone in the
                // message.
                bad("a slot on bone '" + bones[static_cast<size_t>(slot.bone)].name + "' is malformed; it is skipped");
                continue;
            }
            slots.push_back(std::move(slot));
        }
    }
}

// Needs the bones loaded already, since keys are stored by bone index. Having no rotations at all
// is valid and is not logged.
void SkeletonData::readRotations(const nlohmann::json& a, AnimationData& anim,
                                 const std::function<void(const std::string&)>& bad) const {
    if (!a.contains("rotations")) return;
    if (!a["rotations"].is_object()) {
        bad("the rotations of '" + anim.name + "' must be an object of bone names");
        return;
    }
    for (auto it = a["rotations"].begin(); it != a["rotations"].end(); ++it) {
        const int bone = findBone(it.key());
        std::vector<std::pair<float, float>> keys;
        bool ok = bone >= 0 && it.value().is_array();
        // Runs over an empty array when the bone is unknown or the value is no array, so both
        // cases reach the shared report below.
        for (const auto& k : ok ? it.value() : nlohmann::json::array()) {
            Vec2 key;
            if (!vec2FromJson(k, key)) {
                ok = false;
                break;
            }
            keys.emplace_back(key.x, key.y);
        }
        // One bad key drops the whole list for this bone, but the animation and its other bones
        // are kept.
        if (!ok) {
            bad("the rotation keys of '" + it.key() + "' in '" + anim.name +
                "' are skipped (no such bone or a bad key)");
            continue;
        }
        // boneRotation walks the keys in rising time, so they are sorted here whatever their order
        // in the file.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        anim.rotations[bone] = std::move(keys);
    }
}

// Returns an object even for bad input: with no usable "animations" object it is empty, otherwise
// it holds whatever could be read.
std::unique_ptr<SkeletonData> SkeletonData::fromJson(const std::string& name, const nlohmann::json& j) {
    auto data = std::make_unique<SkeletonData>(name);
    std::function<void(const std::string&)> bad = [&](const std::string& what) {
        Log::error("Skeleton data '" + name + "': " + what);
    };
    if (!j.is_object() || !j.contains("animations") || !j["animations"].is_object()) {
        bad("expected {\"animations\": {...}}");
        return data;
    }
    data->readFigure(j, bad);
    for (auto it = j["animations"].begin(); it != j["animations"].end(); ++it) {
        const auto& a = it.value();
        AnimationData anim;
        anim.name = it.key();
        double d = 0;
        // The form !(d >= 0) refuses NaN as well as negative durations, while 0 is accepted.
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
                // The payload fields are optional; one of the wrong type is left at its default
                // without a message.
                if (e.contains("int") && e["int"].is_number_integer()) ev.intValue = e["int"].get<int>();
                if (e.contains("float") && detail::floatFromJson(e["float"], d)) ev.floatValue = static_cast<float>(d);
                if (e.contains("string") && e["string"].is_string()) ev.stringValue = e["string"].get<std::string>();
                anim.events.push_back(std::move(ev));
            }
        }
        // Has to come before addAnimation, which takes anim away by move.
        data->readRotations(a, anim, bad);
        data->addAnimation(std::move(anim));
    }
    return data;
}

std::unique_ptr<SkeletonData> SkeletonData::loadFile(const std::string& name, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a parse failure comes back as a discarded value. A file that
    // cannot be opened gives empty text, which fails in the same way and is logged with the same
    // message.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        Log::error("Skeleton data '" + name + "': the file is not valid JSON");
        return std::make_unique<SkeletonData>(name);
    }
    return fromJson(name, j);
}

} // namespace engine
