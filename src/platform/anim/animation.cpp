/*
 * Plays clips through named states, each with its own time, speed, layer and wrap mode. The play
 * and stop calls only change flags and times; advance does the frame's work: it moves the times,
 * writes the blended pose, sends the crossed events, retires finished states and then starts
 * queued ones. The state list is built on first use, so calls made before awake find it too.
 */
#include "platform/anim/animation.h"

#include "platform/anim/active_set.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <algorithm>

namespace engine {

void Animation::reflect(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip);
    t.field("clips", &Animation::clips);
    t.field("playAutomatically", &Animation::playAutomatically);
}

// Runs once, so later changes to `clip` or `clips` create no states; addClip does that. States are
// keyed by clip name and the first one wins, so `clip` takes precedence over a namesake in
// `clips`.
void Animation::ensureStates() const {
    if (statesBuilt_) return;
    statesBuilt_ = true;
    auto addState = [this](const Ref<AnimationClip>& c) {
        if (!c) return;
        for (auto& s : states_)
            if (s->name == c->name()) return;
        auto s = std::make_shared<AnimationState>();
        s->clip = c;
        s->name = c->name();
        s->wrapMode = c->wrapMode;
        states_.push_back(std::move(s));
    };
    addState(clip);
    for (const auto& c : clips) addState(c);
}

void Animation::awake() { ensureStates(); }

void Animation::onEnable() {
    ActiveSet<Animation>::add(this);
    // Automatic play belongs to the first enabling only; later ones carry on with the states as
    // they stand.
    if (!autoPlayed_) {
        autoPlayed_ = true;
        if (playAutomatically && clip) play();
    }
}

// Leaves the states alone: one that is playing keeps its flag and time and continues after the
// next enabling.
void Animation::onDisable() { ActiveSet<Animation>::remove(this); }

// The pointer is borrowed from the list: removing the clip, or adding another under the same name,
// can free the state.
AnimationState* Animation::state(std::string_view name) {
    ensureStates();
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    ensureStates();
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animation::play() {
    if (!clip) return false;
    return play(clip->name());
}

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        Log::warning("Animation on '" + gameObject()->name() + "' has no state '" + std::string(name) + "'");
        return false;
    }
    // Only the state's own layer is silenced, including anything queued there. The silenced states
    // keep their time, so playing one again resumes where it stood.
    for (auto& other : states_)
        if (other.get() != s && other->layer == s->layer) {
            other->enabled = false;
            other->queued_ = false;
        }
    // Only a stopped Once state standing at its end goes back to the start: with length 2, a time
    // of 2 becomes 0 while 0.5 is resumed.
    if (!s->enabled && s->wrapMode == WrapMode::Once && s->length() > 0 && s->time >= s->length()) s->time = 0;
    s->enabled = true;
    s->queued_ = false;
    // Lets advance notice that an event handler played this state again, so it is not switched off
    // as finished.
    ++s->playCount_;
    return true;
}

bool Animation::playQueued(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        Log::warning("Animation on '" + gameObject()->name() + "' has no state '" + std::string(name) + "'");
        return false;
    }
    bool othersPlaying = false;
    for (auto& other : states_)
        if (other.get() != s && other->layer == s->layer && other->enabled && !other->queued_) othersPlaying = true;
    if (!othersPlaying) {
        s->time = 0;
        return play(name);
    }
    // The state waits disabled, with its queue flag set, until advance finds the layer quiet.
    s->enabled = false;
    s->time = 0;
    s->queued_ = true;
    return true;
}

void Animation::stop() {
    ensureStates();
    for (auto& s : states_) {
        s->enabled = false;
        s->queued_ = false;
        s->time = 0;
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->enabled = false;
        s->queued_ = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    ensureStates();
    for (auto& s : states_)
        if (s->enabled) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

void Animation::rewind() {
    ensureStates();
    for (auto& s : states_) s->time = 0;
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0;
}

AnimationState* Animation::addClip(const Ref<AnimationClip>& newClip, std::string_view name) {
    if (!newClip) {
        Log::warning("Animation.addClip: no clip given for '" + std::string(name) + "'");
        return nullptr;
    }
    ensureStates();
    auto s = std::make_shared<AnimationState>();
    s->clip = newClip;
    s->name = std::string(name);
    s->wrapMode = newClip->wrapMode;
    // A namesake is replaced in its slot, which keeps the list order but drops the old state's
    // time and settings.
    for (auto& existing : states_)
        if (existing->name == name) {
            existing = s;
            return s.get();
        }
    states_.push_back(s);
    return s.get();
}

void Animation::removeClip(std::string_view name) {
    ensureStates();
    std::erase_if(states_, [name](const std::shared_ptr<AnimationState>& s) { return s->name == name; });
}

void Animation::writePose(const std::vector<AnimationState*>& finishing) {
    GameObject* root = gameObject();
    blender_.begin();
    for (auto& s : states_) {
        bool ending = std::find(finishing.begin(), finishing.end(), s.get()) != finishing.end();
        if ((!s->enabled && !ending) || !s->clip) continue;
        // A finishing state has already moved past its end, so it is posed exactly on it: the
        // clip's length when running forwards, 0 when running backwards. Without this its last
        // frame would be missed.
        float t = ending ? (s->speed < 0 ? 0.0f : s->length()) : s->clipTime();
        blender_.addClip(*root, *s->clip, t, s->layer, s->weight);
    }
    blender_.apply();
}

void Animation::sample() {
    ensureStates();
    if (!gameObject()) return;
    // Poses the object at the states' current times; no time passes and no events are sent.
    writePose({});
}

void Animation::advance(float dt) {
    ensureStates();
    // Becomes empty if a handler destroys this component, which is how the steps below know to
    // stop touching members.
    Ref<Animation> self(this);
    struct Step {
        // Shared ownership keeps a state alive through the event loop even if a handler removes it
        // from the list.
        std::shared_ptr<AnimationState> state;
        double from, to;
        bool fromStart;
        unsigned playCount;
        bool finished;
    };
    std::vector<Step> steps;
    std::vector<AnimationState*> finishing;
    for (auto& s : states_) {
        if (!s->enabled) continue;
        double from = s->time;
        double to = from + static_cast<double>(dt) * s->speed;
        float len = s->length();
        // With length 1 and speed 2, a frame of 0.1 s from 0.9 reaches 1.1 and finishes; running
        // backwards, reaching 0 does. Speed 0 never finishes, nor does another wrap mode.
        bool finished = s->wrapMode == WrapMode::Once && ((s->speed > 0 && to >= len) || (s->speed < 0 && to <= 0));
        s->time = static_cast<float>(to);
        steps.push_back({s, from, to, from == 0.0, s->playCount_, finished});
        if (finished) finishing.push_back(s.get());
    }
    // Written before the events, so handlers find the object in this frame's pose; the raw
    // pointers in `finishing` are not used after this.
    writePose(finishing);
    // Events may play, stop, remove states or destroy this object: every step re-checks.
    for (Step& st : steps) {
        // States standing still or running backwards send no events.
        if (!self || !st.state->clip || st.state->speed <= 0) continue;
        const AnimationClip& c = *st.state->clip;
        c.forEachCrossedEvent(st.from, st.to, st.fromStart, st.state->wrapMode, [&](const AnimationClip::ClipEvent& e) {
            if (!self || !gameObject()) return false;
            c.sendEvent(*gameObject(), e);
            return static_cast<bool>(self);
        });
    }
    if (!self) return;
    for (Step& st : steps)
        if (st.finished && st.state->playCount_ == st.playCount && st.state->enabled) {
            // Done only now, and only if no handler replayed or stopped the state, so a restart
            // from an event survives.
            st.state->enabled = false;
            st.state->time = 0;
        }
    // Queued states start once their layer has gone quiet, stopping nothing that still plays.
    for (auto& s : std::vector<std::shared_ptr<AnimationState>>(states_)) {
        if (!s->queued_) continue;
        bool busy = false;
        for (auto& other : states_)
            if (other != s && other->layer == s->layer && other->enabled && !other->queued_) busy = true;
        if (busy) continue;
        s->queued_ = false;
        s->time = 0;
        play(s->name);
    }
}

} // namespace engine
