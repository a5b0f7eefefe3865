/*
 * Runs a state machine over a controller asset: it keeps the current parameter values, plays one
 * state at a time with an optional fade from the previous one, and writes the resulting pose. Each
 * advance moves the clocks, fires the clip events passed, tries the transitions and then blends
 * the pose. Parameter values and state indices belong to the controller recorded in builtFor_.
 * When the controller field no longer matches it, the machine is rebuilt before those are used, or
 * the query returns an empty result.
 */
#include "platform/anim/animator.h"

#include "platform/anim/active_set.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("updateMode", &Animator::updateMode);
    t.field("speed", &Animator::speed);
}

// Each enable starts over from the default state, with the parameters back at their default
// values.
void Animator::onEnable() {
    ActiveSet<Animator>::add(this);
    resetMachine();
}

void Animator::onDisable() { ActiveSet<Animator>::remove(this); }

// An index of -1 means no state in current_ and no fade in fadeFrom_. With no controller, or one
// without states, current_ stays -1 and advance does nothing.
void Animator::resetMachine() {
    values_.clear();
    current_ = -1;
    fadeFrom_ = -1;
    time_ = previousTime_ = 0.0;
    builtFor_ = controller.get();
    if (!builtFor_) return;
    for (const auto& p : builtFor_->parameters) values_.push_back({p.name, p.type, p.defaultValue});
    // An out-of-range default is pulled to the nearest state: 7 in a controller of three states
    // selects index 2.
    if (!builtFor_->states.empty())
        current_ = std::clamp(builtFor_->defaultState, 0, static_cast<int>(builtFor_->states.size()) - 1);
}

// Getters and setters both come through here, so either may rebuild the machine after a controller
// change, even from a const getter. The returned pointer goes into values_ and must not be kept
// across a reset.
Animator::Value* Animator::findValue(std::string_view name, const char* action) const {
    if (controller.get() != builtFor_) const_cast<Animator*>(this)->resetMachine();
    for (Value& v : values_)
        if (v.name == name) return &v;
    // One warning per name, whichever action asked first, so a lookup repeated each frame does not
    // flood the log.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::warning(std::string("Animator on '") + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "': " + action + " of a parameter it does not have: '" + std::string(name) + "'");
    }
    return nullptr;
}

// A trigger is a stored 1 that stays set until a transition conditioned on it is taken, or until
// resetTrigger or a machine reset clears it.
void Animator::setTrigger(std::string_view name) {
    if (Value* v = findValue(name, "setTrigger")) v->value = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
    if (Value* v = findValue(name, "resetTrigger")) v->value = 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
    if (Value* v = findValue(name, "setBool")) v->value = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    Value* v = findValue(name, "getBool");
    return v && v->value != 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
    if (Value* v = findValue(name, "setFloat")) v->value = value;
}
float Animator::getFloat(std::string_view name) const {
    Value* v = findValue(name, "getFloat");
    return v ? v->value : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
    if (Value* v = findValue(name, "setInteger")) v->value = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
    Value* v = findValue(name, "getInteger");
    // Values of every type are stored as float, so an integer is rounded to the nearest on
    // reading: 2.6 reads as 3.
    return v ? static_cast<int>(std::lround(v->value)) : 0;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    if (controller.get() != builtFor_) resetMachine();
    if (!builtFor_) return;
    int index = builtFor_->findState(stateName);
    if (index < 0) {
        Log::warning("Animator on '" + gameObject()->name() + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    // A fade time of 0 makes this a hard cut, which also ends a fade in progress.
    enterState(index, normalizedTime, 0.0f);
}

std::string Animator::getCurrentStateName() const {
    if (!builtFor_ || current_ < 0 || controller.get() != builtFor_) return "";
    return builtFor_->states[static_cast<size_t>(current_)].name;
}

// The result is not wrapped: 5 seconds into a looping clip of 2 seconds gives 2.5.
float Animator::getCurrentNormalizedTime() const {
    if (!builtFor_ || current_ < 0 || controller.get() != builtFor_) return 0.0f;
    const auto& s = builtFor_->states[static_cast<size_t>(current_)];
    float len = s.clip ? s.clip->length : 0.0f;
    return len > 0 ? static_cast<float>(time_ / len) : 0.0f;
}

void Animator::enterState(int index, float normalizedTime, float fadeSeconds) {
    const auto& s = builtFor_->states[static_cast<size_t>(index)];
    float len = s.clip ? s.clip->length : 0.0f;
    if (fadeSeconds > 0.0f && current_ >= 0) {
        // The outgoing state and its time have to be saved before current_ and time_ are
        // overwritten below.
        fadeFrom_ = current_;
        fadeFromTime_ = time_;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = fadeSeconds;
    } else {
        fadeFrom_ = -1;
    }
    current_ = index;
    // Setting both times alike means the exit-time test sees no stretch of time before the entry.
    // A normalized time of 0.5 in a clip of 2 seconds starts at 1 second.
    time_ = previousTime_ = std::isfinite(normalizedTime) ? normalizedTime * len : 0.0f;
}

// All conditions must hold, so an empty list passes at once and a parameter that does not exist
// blocks the transition.
bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const Value* v = nullptr;
        for (const Value& x : values_)
            if (x.name == c.param) v = &x;
        if (!v) return false;
        using M = AnimatorController::ConditionMode;
        bool ok = false;
        switch (c.mode) {
        case M::If: ok = v->value != 0.0f; break;
        case M::IfNot: ok = v->value == 0.0f; break;
        case M::Greater: ok = v->value > c.threshold; break;
        case M::Less: ok = v->value < c.threshold; break;
        case M::Equals: ok = v->value == c.threshold; break;
        case M::NotEqual: ok = v->value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorController::Transition& t) const {
    if (!t.hasExitTime) return true;
    const auto& s = builtFor_->states[static_cast<size_t>(current_)];
    float len = s.clip ? s.clip->length : 0.0f;
    // A state without a clip, or with one of length 0, has no time to wait for.
    if (len <= 0) return true;
    double now = time_ / len, before = previousTime_ / len;
    bool looping = s.clip->wrapMode == WrapMode::Loop || s.clip->wrapMode == WrapMode::PingPong;
    // Here the exit time is a plain threshold on the unwrapped time, so 2 on a looping state waits
    // for two full passes.
    if (!looping || t.exitTime >= 1.0f) return now >= t.exitTime;
    // On a looping state an exit time below 1 is met once per pass, as the pass crosses it.
    double frac = t.exitTime;
    // The floor goes up when the step crosses the exit point of a pass. For exit time 0.75, going
    // from 1.6 to 1.8 takes it from 0 to 1. The second test covers an exit time of 0 on the first
    // step, where the floor does not change.
    return std::floor(now - frac) > std::floor(before - frac) || (before == 0.0 && now >= frac);
}

void Animator::fireEvents(int state, double from, double to, bool fromStart) {
    const auto& s = builtFor_->states[static_cast<size_t>(state)];
    // Events fire only while time moves forward, so a negative speed passes none.
    if (!s.clip || to <= from) return;
    const AnimationClip& clip = *s.clip;
    Ref<Animator> self(this);
    clip.forEachCrossedEvent(from, to, fromStart, clip.wrapMode, [&](const AnimationClip::ClipEvent& e) {
        // An event method may destroy this animator or swap its controller, so self is tested
        // before any member is touched, and the remaining events are dropped after such a change.
        if (!self || !gameObject()) return false;
        clip.sendEvent(*gameObject(), e);
        return static_cast<bool>(self) && controller.get() == builtFor_;
    });
}

void Animator::writePose() {
    GameObject* root = gameObject();
    if (!root || current_ < 0) return;
    blender_.begin();
    auto add = [&](int index, double time, int layer, float weight) {
        const auto& s = builtFor_->states[static_cast<size_t>(index)];
        if (!s.clip) return;
        blender_.addClip(*root, *s.clip, wrapClipTime(time, s.clip->wrapMode, s.clip->length), layer, weight);
    };
    if (fadeFrom_ >= 0) {
        add(fadeFrom_, fadeFromTime_, 0, 1.0f);
        // The old state lies on layer 0 at full weight and the new one above it with a growing
        // weight: 0.1 seconds into a fade of 0.4 gives 0.25. enterState starts a fade only with a
        // positive duration, so the divisor is never 0.
        add(current_, time_, 1, std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f));
    } else {
        add(current_, time_, 0, 1.0f);
    }
    blender_.apply();
}

void Animator::advance(float dt) {
    if (controller.get() != builtFor_) resetMachine();
    if (!builtFor_ || current_ < 0) return;
    Ref<Animator> self(this);
    const auto& states = builtFor_->states;
    // Kept aside because an event method may call play and change current_. The comparison after
    // the events relies on it.
    int state = current_;
    double from = time_;
    previousTime_ = time_;
    time_ += static_cast<double>(dt) * states[static_cast<size_t>(state)].speed * speed;
    if (fadeFrom_ >= 0) {
        // The outgoing state keeps moving during the fade at its own speed, but its events are not
        // fired.
        fadeFromTime_ += static_cast<double>(dt) * states[static_cast<size_t>(fadeFrom_)].speed * speed;
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) fadeFrom_ = -1;
    }
    // A step that begins at exactly 0 also takes the events placed at time 0.
    fireEvents(state, from, time_, from == 0.0);
    // If an event switched the state, its choice stands: the pose is written and no transition is
    // tried in this step. After a controller swap nothing is written, and the next advance
    // rebuilds the machine.
    if (!self || controller.get() != builtFor_ || current_ != state) {
        if (self && controller.get() == builtFor_) writePose();
        return;
    }
    // No transition starts while a fade is running, not even one from any state.
    if (fadeFrom_ < 0) {
        // Pass 0 tries the transitions that apply to any state, pass 1 those leaving the current
        // one. Within a pass the first match in list order wins, and at most one is taken per
        // step.
        for (int pass = 0; pass < 2; ++pass) {
            bool taken = false;
            for (const auto& t : builtFor_->transitions) {
                bool anyState = t.from < 0;
                if ((pass == 0) != anyState) continue;
                if (!anyState && t.from != current_) continue;
                // Without this, an any-state transition whose condition stays true would restart
                // its own target over and over.
                if (anyState && t.to == current_) continue;
                if (!conditionsHold(t) || !exitTimeReached(t)) continue;
                // Triggers are used up only by the transition that is taken. Parameters of other
                // types keep their values.
                for (const auto& c : t.conditions)
                    for (Value& v : values_)
                        if (v.name == c.param && v.type == AnimatorController::ParameterType::Trigger) v.value = 0.0f;
                enterState(t.to, 0.0f, t.duration);
                taken = true;
                break;
            }
            if (taken) break;
        }
    }
    // Written after the transitions so that a state entered in this step already shows in its
    // pose.
    writePose();
}

} // namespace engine
