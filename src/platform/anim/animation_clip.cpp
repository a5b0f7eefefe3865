/*
 * Loads animation clips from JSON and answers two playback questions: where an unwrapped running
 * time falls inside the clip, and which events a step of that time passed. Loading runs from
 * loadFile to fromJson, which fills the clip through setCurve and addEvent and works out the
 * length at the end if the file gave no usable one. At playback a caller passes unwrapped times to
 * forEachCrossedEvent, and its callback can hand an event on to sendEvent. The event passes walk
 * the list in stored order, so events must stay sorted by time, which addEvent takes care of.
 */
#include "platform/anim/animation_clip.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

// Loop and PingPong fold the time back into the clip, while Once and ClampForever hold it at
// either end. With a length of 2, a Loop time of 5 gives 1, and a Loop time of exactly 2 gives 0,
// not 2.
float wrapClipTime(double time, WrapMode mode, float length) {
    // The remainder of a division by 0, or of an infinite time, is not a number, so both cases
    // stop here.
    if (length <= 0.0f || !std::isfinite(time)) return 0.0f;
    double len = length;
    switch (mode) {
    case WrapMode::Loop: {
        // fmod keeps the sign of the time, so a negative result is moved up one length: with
        // length 2, -0.5 becomes 1.5.
        double t = std::fmod(time, len);
        if (t < 0) t += len;
        return static_cast<float>(t);
    }
    case WrapMode::PingPong: {
        // A full cycle is there and back, twice the length. With length 2, time 3 is past the turn
        // and reads as 4 - 3 = 1.
        double t = std::fmod(time, 2 * len);
        if (t < 0) t += 2 * len;
        return static_cast<float>(t > len ? 2 * len - t : t);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever: return static_cast<float>(std::clamp(time, 0.0, len));
    }
    return 0.0f;
}

// There is at most one curve per path and property when bindings are added here: a second one
// replaces the first in place, and the binding order stays the same.
void AnimationClip::setCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
    for (Binding& b : bindings)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    bindings.push_back({path, property, std::move(curve)});
}

// upper_bound places a new event after those with the same time, so simultaneous events keep the
// order in which they were added.
void AnimationClip::addEvent(ClipEvent event) {
    auto it = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    events.insert(it, std::move(event));
}

// Only ever grows the length. A clip already longer than its last key or event keeps its value.
void AnimationClip::fitLength() {
    for (const Binding& b : bindings) length = std::max(length, b.curve.duration());
    for (const ClipEvent& e : events) length = std::max(length, e.time);
}

// A clip comes back even for bad input: each problem is logged, the faulty entry is skipped and
// its field keeps the default.
std::unique_ptr<AnimationClip> AnimationClip::fromJson(const std::string& name, const nlohmann::json& j) {
    auto clip = std::make_unique<AnimationClip>(name);
    auto bad = [&](const std::string& what) { Log::error("Animation clip '" + name + "': " + what); };
    if (!j.is_object()) {
        bad("expected a JSON object");
        return clip;
    }
    bool hasLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        double d = 0;
        if (key == "length") {
            // An explicit 0 is a valid length and turns off the fitting below, while a rejected
            // value leaves hasLength false so the length is fitted.
            if (detail::floatFromJson(v, d) && d >= 0 && std::isfinite(d)) {
                clip->length = static_cast<float>(d);
                hasLength = true;
            } else bad("length must be a number of seconds, 0 or more");
        } else if (key == "frameRate") {
            if (detail::floatFromJson(v, d) && d > 0) clip->frameRate = static_cast<float>(d);
            else bad("frameRate must be above 0");
        } else if (key == "wrapMode") {
            int mode = 0;
            if (detail::readNamedEnum(v, mode, {"Once", "Loop", "PingPong", "ClampForever"}))
                clip->wrapMode = static_cast<WrapMode>(mode);
            else bad("unknown wrapMode " + v.dump());
        } else if (key == "curves") {
            if (!v.is_array()) {
                bad("curves must be a list");
                continue;
            }
            for (const auto& c : v) {
                // Reading a missing key of a const JSON object with [] is not allowed, so contains
                // has to be tested first.
                if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                    bad("a curve needs a \"property\"");
                    continue;
                }
                auto prop = parseAnimatedProperty(c["property"].get<std::string>());
                if (!prop) {
                    bad("unknown property '" + c["property"].get<std::string>() + "'");
                    continue;
                }
                // A missing or non-text path falls back to "", which binds the curve to the
                // animated object itself.
                std::string path = c.contains("path") && c["path"].is_string() ? c["path"].get<std::string>() : "";
                AnimationCurve curve;
                std::string error;
                // When the keys are absent fromJson is not called and error stays empty, which is
                // how the message below tells the two failures apart.
                if (!c.contains("keys") || !curve.fromJson(c["keys"], error)) {
                    bad("curve " + path + ":" + c["property"].get<std::string>() + ": " +
                        (error.empty() ? "missing keys" : error));
                    continue;
                }
                clip->setCurve(path, *prop, std::move(curve));
            }
        } else if (key == "events") {
            if (!v.is_array()) {
                bad("events must be a list");
                continue;
            }
            for (const auto& e : v) {
                ClipEvent ev;
                if (!e.is_object() || !e.contains("functionName") || !e["functionName"].is_string() ||
                    !e.contains("time") || !detail::floatFromJson(e["time"], d) || !std::isfinite(d)) {
                    bad("an event needs \"time\" and \"functionName\"");
                    continue;
                }
                ev.time = static_cast<float>(d);
                ev.functionName = e["functionName"].get<std::string>();
                if (e.contains("argument")) ev.argument = constArgFromJson(e["argument"]);
                clip->addEvent(std::move(ev));
            }
        } else {
            bad("unknown key '" + key + "'");
        }
    }
    // Runs after the loop because it needs all the curves and events in place.
    if (!hasLength) clip->fitLength();
    return clip;
}

std::unique_ptr<AnimationClip> AnimationClip::loadFile(const std::string& name, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns off parse exceptions. A file that cannot be opened gives empty text, which
    // is not valid JSON either, so it is reported the same way and yields an empty clip.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        Log::error("Animation clip '" + name + "': the file is not valid JSON");
        return std::make_unique<AnimationClip>(name);
    }
    return fromJson(name, j);
}

void AnimationClip::forEachCrossedEvent(double from, double to, bool includeFrom, WrapMode mode,
                                        const std::function<bool(const ClipEvent&)>& fn) const {
    // Written as !(to >= from) so that a NaN on either side is rejected too.
    if (events.empty() || !(to >= from) || !std::isfinite(from) || !std::isfinite(to)) return;
    if (to == from && !includeFrom) return;
    double len = length;
    // Fires the events of one pass over [lo, hi] of clip time, forward or backward.
    auto pass = [&](double lo, double hi, bool loInclusive, bool backward) -> bool {
        if (!backward) {
            for (const ClipEvent& e : events) {
                double t = e.time;
                if ((t > lo || (loInclusive && t >= lo)) && t <= hi)
                    if (!fn(e)) return false;
            }
        } else {
            // Backward over clip time: from hi down to lo.
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                double t = it->time;
                // A backward pass starts at hi, so loInclusive decides about that end here, and lo
                // is always included.
                if ((t < hi || (loInclusive && t <= hi)) && t >= lo)
                    if (!fn(*it)) return false;
            }
        }
        return true;
    };
    // A clip of length 0 takes this path in every mode, which keeps the divisions by len below
    // from seeing 0.
    if (len <= 0.0 || mode == WrapMode::Once || mode == WrapMode::ClampForever) {
        // Time past the end passes nothing more: once from lies beyond the length, the step is
        // ignored.
        double hi = std::min(to, len);
        if (from > hi) return;
        pass(from, hi, includeFrom, false);
        return;
    }
    // Numbers the passes through the clip. With length 1, a Loop step from 0.9 to 1.2 covers
    // passes 0 and 1: first the events after 0.9 up to 1, then those from 0 to 0.2.
    double c0 = std::floor(from / len), c1 = std::floor(to / len);
    // A frame never spans more than a few passes; a huge step would only repeat the same calls.
    if (c1 - c0 > 8) c0 = c1 - 8;
    for (double c = c0; c <= c1; c += 1) {
        double lo = c == c0 ? from - c * len : 0.0;
        double hi = c == c1 ? to - c * len : len;
        // When the first passes were cut off above, from lies before the new first pass and lo
        // would be negative.
        if (lo < 0) lo = 0;
        bool inclusive = c == c0 ? includeFrom : true;
        // Odd passes of a PingPong run backward. fabs is needed because fmod of a negative pass
        // number would give -1.
        bool backward = mode == WrapMode::PingPong && std::fmod(std::fabs(c), 2.0) == 1.0;
        // Mirrors the range for a backward pass: with length 1, a step from 1.2 to 1.5 travels
        // from 0.8 down to 0.5 in clip time.
        bool ok = backward ? pass(len - hi, len - lo, inclusive, true) : pass(lo, hi, inclusive, false);
        if (!ok) return;
    }
}

void AnimationClip::sendEvent(GameObject& root, const ClipEvent& event) const {
    bool found = false;
    std::vector<Ref<Component>> receivers;
    // The receivers are gathered before any call because an event method may add or remove
    // components while the list is being walked. Each reference is checked again before its turn.
    for (int i = 0; i < root.componentCount(); ++i) receivers.emplace_back(root.componentAt(i));
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!c || !c->typeInfo() || !c->typeInfo()->findMethod(event.functionName)) continue;
        found = true;
        c->typeInfo()->invoke(c, event.functionName, event.argument);
    }
    if (!found && std::find(warnedMissing_.begin(), warnedMissing_.end(), event.functionName) == warnedMissing_.end()) {
        warnedMissing_.push_back(event.functionName);
        Log::warning("Animation event '" + event.functionName + "' of clip '" + name() + "' has no receiver on '" +
                     root.name() + "'");
    }
}

} // namespace engine
