/*
 * Runs time-based animations from one shared list. A factory fills a core with closures: begin
 * reads the start state, apply writes a pose, end releases what was held. start() then ties the
 * core to its target and lists it, and advance() steps a snapshot of the list, so a new tween
 * writes nothing before its first step. Finishing and killing go through endTween, which marks the
 * core dead; dead cores stay listed until advance() or dropSceneTweens() sweeps them. Shakes also
 * share a map of rest positions.
 */
#include "platform/tween/tweens.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Code that runs callbacks must loop over a copy of this list: a callback may start a tween, and
// the push_back would invalidate the iterators.
std::vector<std::shared_ptr<detail::TweenCore>>& all() {
    static std::vector<std::shared_ptr<detail::TweenCore>> list;
    return list;
}

/// Rest positions of the transforms being shaken, with how many shakes hold each.
struct ShakeRest {
    Ref<Transform> transform;
    Vec3 rest;
    // Counts the shakes that have begun and not ended; the entry is erased when it falls to 0.
    int holders = 0;
};
std::map<const Transform*, ShakeRest>& shakeRests() {
    static std::map<const Transform*, ShakeRest> map;
    return map;
}

// Maps a component to its game object, so that kill() and count() treat an object and its
// components as one target.
const Object* keyOf(const Object* target) {
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject();
    return target;
}

// Logs the exception instead of passing it on, so that one failing callback does not keep the
// remaining tweens from advancing.
void call(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in a tween callback: ") + e.what());
    }
}

float progressOf(const detail::TweenCore& c, float t) {
    return c.curve ? c.curve->evaluate(t) : evaluateEase(c.ease, t);
}

/// Writes the pose at raw progress `t` of pass `pass`.
void applyAt(detail::TweenCore& c, float t, int pass) {
    // Delays have no apply; they only let time pass.
    if (!c.apply) return;
    // Odd passes of a Yoyo run backwards: pass 1 at t 0.25 gives raw 0.75. The ease is then
    // evaluated at the mirrored progress, so the way back retraces the way out.
    bool backward = c.loopType == LoopType::Yoyo && (pass % 2) == 1;
    float raw = backward ? 1.0f - t : t;
    // Incremental passes shift by whole lengths: a move from 0 to 10 in pass 2 at eased 0.5 lands
    // on 0 + 10 * 2.5 = 25.
    int offset = c.loopType == LoopType::Incremental ? pass : 0;
    c.apply(progressOf(c, raw), offset, raw);
}

// Runs begin once, as late as possible, so that the start state is read after the delay and not
// when the tween was created.
void beginIfNeeded(detail::TweenCore& c) {
    if (c.started) return;
    c.started = true;
    if (c.begin) c.begin();
}

// hasTarget tells a tween that never had a target from one whose target was destroyed; the handle
// is empty in both cases.
bool targetGone(const detail::TweenCore& c) { return c.hasTarget && !c.target; }

// Spends dt on the delay first, then on as many passes as fit, and writes one pose for where the
// time ends up.
void step(detail::TweenCore& c, float dt) {
    if (c.dead) return;
    if (targetGone(c)) {
        detail::endTween(c, false, true);
        return;
    }
    // Written as a negated comparison so that a NaN dt is turned away too.
    if (!(dt > 0.0f)) return; // frozen game time
    if (c.delayLeft > 0.0f) {
        c.delayLeft -= dt;
        if (c.delayLeft > 0.0f) return;
        // Time beyond the delay goes to the tween: 0.5 left and a dt of 0.6 give the first pass
        // about 0.1.
        dt = -c.delayLeft;
        c.delayLeft = 0.0f;
    }
    beginIfNeeded(c);
    c.elapsed += dt;
    // A long frame can finish several passes: duration 1 and elapsed 2.5 on an endless tween leave
    // loopsDone 2 and elapsed 0.5. The skipped end poses are not written.
    while (!c.dead && (c.duration <= 0.0f || c.elapsed >= c.duration)) {
        ++c.loopsDone;
        // A negative loop count never ends here; 0 ends after the first pass, as 1 does.
        if (c.loops >= 0 && c.loopsDone >= c.loops) {
            c.elapsed = c.duration;
            detail::endTween(c, true, false);
            return;
        }
        if (c.duration <= 0.0f) {
            c.elapsed = 0.0f;
            break; // an endless tween of no length makes one pass per frame
        }
        c.elapsed -= c.duration;
    }
    if (c.dead) return;
    applyAt(c, c.duration > 0.0f ? c.elapsed / c.duration : 1.0f, c.loopsDone);
    // apply can run user code, as value tweens do, which may destroy the target; onUpdate is then
    // left out.
    if (targetGone(c)) return;
    call(c.onUpdate);
}

} // namespace

namespace detail {
// Ends a tween once. A silent end, or one whose target is gone, only runs the end closure;
// otherwise the order is final pose and onUpdate (with `complete`), end closure, onComplete,
// onKill. onKill therefore follows a normal finish as well.
void endTween(TweenCore& c, bool complete, bool silent) {
    if (c.dead) return;
    // Set before the callbacks, so that one which kills this same tween returns at once instead of
    // recursing.
    c.dead = true;
    if (silent || targetGone(c)) {
        if (c.end) c.end(true);
        return;
    }
    if (complete) {
        // A tween completed during its delay has not read its start state yet, and the final pose
        // may need it.
        beginIfNeeded(c);
        // With 4 loops the last pass is 3, which is odd, so a Yoyo finishes back at its start. An
        // endless tween completes the pass it is in.
        int lastPass = c.loops < 0 ? c.loopsDone : std::max(c.loops - 1, 0);
        applyAt(c, 1.0f, lastPass);
        call(c.onUpdate);
    }
    // Runs before onComplete, so that a shake has already let go of its transform when the
    // callback starts something new on it.
    if (c.end) c.end(false);
    if (complete) call(c.onComplete);
    call(c.onKill);
}
} // namespace detail

Tween Tweens::start(std::shared_ptr<detail::TweenCore> core, Object* target) {
    if (target) {
        core->target = Ref<Object>(target);
        core->hasTarget = true;
        core->key = keyOf(target);
        // The owner lets dropSceneTweens() find the scene of the target.
        if (auto* go = dynamic_cast<GameObject*>(target)) core->owner = Ref<GameObject>(go);
        else if (auto* comp = dynamic_cast<Component*>(target)) core->owner = Ref<GameObject>(comp->gameObject());
    }
    // A NaN, infinite or negative length becomes 0, and with a finite loop count such a tween
    // completes in its first step after the delay.
    if (!std::isfinite(core->duration) || core->duration < 0) core->duration = 0.0f;
    all().push_back(core);
    return Tween(std::move(core));
}

namespace {
std::shared_ptr<detail::TweenCore> makeCore(float seconds) {
    auto c = std::make_shared<detail::TweenCore>();
    c->duration = seconds;
    return c;
}

Tween refuse(const char* what) {
    Log::error(std::string("Tweens.") + what + ": no target given");
    return Tween();
}

Vec3 lerp3(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
} // namespace

Tween Tweens::move(Transform* transform, Vec3 to, float seconds) {
    if (!transform) return refuse("move");
    auto c = makeCore(seconds);
    // begin and apply are separate closures, so the start position lives on the heap where both
    // see the same value.
    auto from = std::make_shared<Vec3>();
    Ref<Transform> t(transform);
    c->begin = [t, from] { *from = t->position(); };
    c->apply = [t, from, to](float e, int pass, float) {
        // The whole passes are added to the eased progress, which extrapolates the line beyond
        // `to` for Incremental loops.
        if (t) t->setPosition(lerp3(*from, to, e + static_cast<float>(pass)));
    };
    return start(c, transform);
}

Tween Tweens::move(GameObject* object, Vec3 to, float seconds) {
    if (!object) return refuse("move");
    return move(object->transform(), to, seconds);
}

Tween Tweens::moveLocal(Transform* transform, Vec3 to, float seconds) {
    if (!transform) return refuse("moveLocal");
    auto c = makeCore(seconds);
    auto from = std::make_shared<Vec3>();
    Ref<Transform> t(transform);
    c->begin = [t, from] { *from = t->localPosition(); };
    c->apply = [t, from, to](float e, int pass, float) {
        if (t) t->setLocalPosition(lerp3(*from, to, e + static_cast<float>(pass)));
    };
    return start(c, transform);
}

// Has no begin: the path starts at its first point, wherever the transform is, so the object jumps
// there in the first step.
Tween Tweens::movePath(Transform* transform, std::vector<Vec3> points, float seconds) {
    if (!transform) return refuse("movePath");
    if (points.empty()) {
        Log::warning("Tweens.movePath: an empty path, nothing to move along");
        points.push_back(transform->position());
    }
    // Even speed: progress maps to distance along the polyline.
    std::vector<float> along{0.0f};
    // along[i] is the distance from the first point to point i: steps of 3 and 1 give {0, 3, 4}.
    for (size_t i = 1; i < points.size(); ++i) along.push_back(along.back() + glm::length(points[i] - points[i - 1]));
    auto c = makeCore(seconds);
    Ref<Transform> t(transform);
    c->apply = [t, points, along](float e, int pass, float) {
        if (!t) return;
        float total = along.back();
        // Incremental passes continue from where the path ended, moved on by the vector from its
        // first to its last point.
        Vec3 shift = (points.back() - points.front()) * static_cast<float>(pass);
        // One point, or points that all coincide, leave no segment to search; the code below reads
        // along[1] and would run past the end with one point.
        if (points.size() == 1 || total <= 0.0f) {
            t->setPosition(points.front() + shift);
            return;
        }
        // The clamp keeps an ease that overshoots on the path.
        float d = std::clamp(e, 0.0f, 1.0f) * total;
        // With {0, 3, 4} and e 0.875, d is 3.5: the search stops at i 2 and s is 0.5, halfway
        // along the second segment.
        size_t i = 1;
        while (i + 1 < along.size() && along[i] < d) ++i;
        float seg = along[i] - along[i - 1];
        // Repeated points make a segment of length 0; its end point is used instead of dividing by
        // 0.
        float s = seg > 0.0f ? (d - along[i - 1]) / seg : 1.0f;
        t->setPosition(lerp3(points[i - 1], points[i], s) + shift);
    };
    return start(c, transform);
}

Tween Tweens::scale(Transform* transform, Vec3 to, float seconds) {
    if (!transform) return refuse("scale");
    auto c = makeCore(seconds);
    auto from = std::make_shared<Vec3>();
    Ref<Transform> t(transform);
    c->begin = [t, from] { *from = t->localScale(); };
    c->apply = [t, from, to](float e, int pass, float) {
        if (t) t->setLocalScale(lerp3(*from, to, e + static_cast<float>(pass)));
    };
    return start(c, transform);
}

Tween Tweens::shake(Transform* transform, float seconds, Vec3 strength, int vibrato, bool fadeOut) {
    if (!transform) return refuse("shake");
    auto c = makeCore(seconds);
    c->ease = Ease::Linear;
    // Used for map lookup only and never dereferenced; access to the transform goes through the
    // handle.
    const Transform* key = transform;
    Ref<Transform> t(transform);
    struct Jitter {
        Vec3 offset{0, 0, 0};
        // Starts at -1 so that count 0, at the very beginning, already differs and picks an
        // offset.
        int changes = -1;
        // True between begin and end, so that a shake ended during its delay does not give back a
        // hold it never took.
        bool holding = false;
    };
    auto jitter = std::make_shared<Jitter>();
    c->begin = [t, key, jitter] {
        ShakeRest& r = shakeRests()[key];
        // The second test catches an entry left under this address by a destroyed transform. While
        // other shakes hold a live entry its rest is kept, because the current position already
        // includes their jitter.
        if (r.holders == 0 || !r.transform) {
            r.transform = t;
            r.rest = t->localPosition();
            r.holders = 0;
        }
        ++r.holders;
        jitter->holding = true;
    };
    float duration = seconds;
    c->apply = [t, key, jitter, strength, vibrato, fadeOut, duration](float, int, float raw) {
        if (!t) return;
        auto it = shakeRests().find(key);
        if (it == shakeRests().end()) return;
        // Raw progress decides here, not the eased value, and the end of a pass lands exactly on
        // the rest position.
        if (raw >= 1.0f) {
            t->setLocalPosition(it->second.rest);
            return;
        }
        // With vibrato 10 and 0.5 seconds, raw 0.25 gives 1.25, cut to 1; a new offset is drawn
        // when this number changes and held in between. With vibrato 0 or less the number moves on
        // at each call.
        int changes = vibrato > 0 ? static_cast<int>(raw * duration * static_cast<float>(vibrato))
                                  : jitter->changes + 1;
        if (changes != jitter->changes) {
            jitter->changes = changes;
            float fade = fadeOut ? 1.0f - raw : 1.0f;
            jitter->offset = Vec3(Random::range(-strength.x, strength.x), Random::range(-strength.y, strength.y),
                                  Random::range(-strength.z, strength.z)) *
                             fade;
        }
        t->setLocalPosition(it->second.rest + jitter->offset);
    };
    // Ignores whether the end is silent, since the hold has to be given back in both cases. Only
    // the last holder restores the position and erases the entry.
    c->end = [key, jitter](bool) {
        if (!jitter->holding) return;
        jitter->holding = false;
        auto it = shakeRests().find(key);
        if (it == shakeRests().end()) return;
        if (--it->second.holders > 0) return;
        if (Transform* tr = it->second.transform.get()) tr->setLocalPosition(it->second.rest);
        shakeRests().erase(it);
    };
    return start(c, transform);
}

Tween Tweens::value(float from, float to, float seconds, std::function<void(float)> onValue) {
    return value(static_cast<Object*>(nullptr), from, to, seconds, std::move(onValue));
}

Tween Tweens::value(Object* target, float from, float to, float seconds, std::function<void(float)> onValue) {
    auto c = makeCore(seconds);
    auto fn = std::make_shared<std::function<void(float)>>(std::move(onValue));
    c->apply = [fn, from, to](float e, int pass, float) {
        if (!*fn) return;
        try {
            (*fn)(from + (to - from) * (e + static_cast<float>(pass)));
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in a value tween: ") + ex.what());
        }
    };
    return start(c, target);
}

Tween Tweens::value(GameObject* target, float from, float to, float seconds, const std::string& method) {
    if (!target) return refuse("value");
    Ref<GameObject> go(target);
    auto warned = std::make_shared<bool>(false);
    return value(static_cast<Object*>(target), from, to, seconds, [go, method, warned](float v) {
        if (!go) return;
        // Handles, because an invoked method may destroy components that are still to be visited.
        std::vector<Ref<Component>> receivers;
        for (int i = 0; i < go->componentCount(); ++i) receivers.emplace_back(go->componentAt(i));
        bool found = false;
        for (const Ref<Component>& r : receivers) {
            Component* comp = r.get();
            if (!comp || !comp->typeInfo() || !comp->typeInfo()->findMethod(method)) continue;
            found = true;
            comp->typeInfo()->invoke(comp, method, ConstArg(v));
        }
        // The flag is shared by the calls of this tween, so a missing method is logged once and
        // not each frame.
        if (!found && !*warned) {
            *warned = true;
            Log::warning("Value tween on '" + go->name() + "': no component has a method '" + method + "'");
        }
    });
}

Tween Tweens::delay(float seconds, std::function<void()> onComplete) {
    return delay(nullptr, seconds, std::move(onComplete));
}

// Has no pose to write; the callback runs from a later advance(), even for 0 seconds.
Tween Tweens::delay(Object* target, float seconds, std::function<void()> onComplete) {
    auto c = makeCore(seconds);
    c->ease = Ease::Linear;
    c->onComplete = std::move(onComplete);
    return start(c, target);
}

// Null ends nothing here, whereas count() takes null to mean all tweens.
int Tweens::kill(Object* target, bool complete) {
    if (!target) return 0;
    const Object* key = keyOf(target);
    int n = 0;
    // Deadness is checked at each entry, as a callback of an earlier one may have ended it.
    for (auto& c : std::vector<std::shared_ptr<detail::TweenCore>>(all()))
        if (!c->dead && c->key == key) {
            detail::endTween(*c, complete, false);
            ++n;
        }
    return n;
}

void Tweens::killAll(bool complete) {
    for (auto& c : std::vector<std::shared_ptr<detail::TweenCore>>(all())) detail::endTween(*c, complete, false);
}

// Tweens still waiting out their delay count as well.
int Tweens::count(const Object* target) {
    const Object* key = target ? keyOf(target) : nullptr;
    int n = 0;
    for (auto& c : all())
        if (!c->dead && !targetGone(*c) && (!key || c->key == key)) ++n;
    return n;
}

void Tweens::advance() {
    float dt = Time::deltaTime();
    float realDt = Time::unscaledDeltaTime();
    // New tweens made by callbacks wait for the next frame.
    auto snapshot = all();
    for (auto& c : snapshot) step(*c, c->realTime ? realDt : dt);
    std::erase_if(all(), [](const std::shared_ptr<detail::TweenCore>& c) { return c->dead; });
}

// Must run while the scene being unloaded is still the active one, since that is what owners are
// compared with. Tweens without a target, and those whose owner is in another scene, go on.
void Tweens::dropSceneTweens() {
    Scene* old = World::get().activeScene();
    for (auto& c : std::vector<std::shared_ptr<detail::TweenCore>>(all())) {
        if (c->dead || !c->hasTarget) continue;
        GameObject* go = c->owner.get();
        if (!go || !c->target || go->scene() == old) detail::endTween(*c, false, true);
    }
    std::erase_if(all(), [](const std::shared_ptr<detail::TweenCore>& c) { return c->dead; });
}

// Runs no callbacks and no end closures, so shaken transforms stay where they are.
void Tweens::clear() {
    auto old = std::move(all());
    all().clear();
    for (auto& c : old) {
        // Makes a step() still working through a snapshot skip these cores.
        c->dead = true;
    }
    shakeRests().clear();
}

} // namespace engine
