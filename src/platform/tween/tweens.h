#pragma once
// The tween facility: moves, paths, scales, shakes, value tweens and delays, advanced in the
// routines phase of the frame (after routines and invocations).
//
// Every tween may have a target (an object or one of its components); it is held through a
// handle, and a tween whose target is destroyed is dropped silently, without callbacks. The tweens
// of the old scene's objects end when a scene unloads (silently: their objects go anyway), and
// every tween ends on World::reset. A tween without a target lives until it finishes or is
// killed; tie it to an object when it touches that object.
//
// Positions: move works in world space, moveLocal in the parent's; movePath runs through world
// points at an even speed (path length / seconds), back and forth with loops(-1, LoopType::Yoyo).
// Shakes jitter the local position around its rest position, choosing a new offset within
// +-strength `vibrato` times per second (every frame at 0 or less), fading out when asked, and put
// the object back at rest when they end; overlapping shakes of one transform share the rest
// position taken when the first began, so the object ends where it started.
#include "platform/core/math.h"
#include "platform/tween/tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    static Tween move(Transform* transform, Vec3 to, float seconds);
    static Tween move(GameObject* object, Vec3 to, float seconds);
    static Tween moveLocal(Transform* transform, Vec3 to, float seconds);
    static Tween movePath(Transform* transform, std::vector<Vec3> worldPoints, float seconds);
    static Tween scale(Transform* transform, Vec3 to, float seconds);
    static Tween shake(Transform* transform, float seconds, Vec3 strength, int vibrato = 10, bool fadeOut = true);
    /// From `from` to `to`, `onValue` called with each value.
    static Tween value(float from, float to, float seconds, std::function<void(float)> onValue);
    static Tween value(Object* target, float from, float to, float seconds, std::function<void(float)> onValue);
    /// Calls the registered one-argument method `method` with each value on every component of
    /// `target` that has it.
    static Tween value(GameObject* target, float from, float to, float seconds, const std::string& method);
    static Tween delay(float seconds, std::function<void()> onComplete);
    static Tween delay(Object* target, float seconds, std::function<void()> onComplete);

    /// Ends every tween of the target (an object and its components count as one target);
    /// with `complete` they jump to their end and call onComplete first. Returns how many.
    static int kill(Object* target, bool complete = false);
    static void killAll(bool complete = false);
    /// Running tweens of the target (all tweens for null).
    static int count(const Object* target = nullptr);

    /// The frame hook: advances every tween by the frame's game or real time.
    static void advance();
    /// Scene unloading: drops the tweens of the active scene's objects.
    static void dropSceneTweens();
    /// World reset: drops everything.
    static void clear();

    /// Registers and starts a tween of any kind (the factories above use it).
    static Tween start(std::shared_ptr<detail::TweenCore> core, Object* target);
};

} // namespace engine
