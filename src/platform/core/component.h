#pragma once
// Base of every behaviour. The engine calls the lifecycle hooks below in a fixed order (see
// ARCHITECTURE.md, "Lifecycle"); every hook may create, activate, deactivate or destroy anything,
// itself included.
//
// When the hooks run:
//   awake        once, when the object first becomes active in the hierarchy (inside instantiate,
//                setActive(true), addComponent or a scene load); also for disabled components.
//   onEnable     after awake when enabled and active, and on every later activation or enable.
//   start        once, just before the first update; never inside the call that created it.
//   fixedUpdate  every fixed step (0.02 s of game time); update and lateUpdate every frame,
//                update also at time scale 0 (with a delta of 0).
//   onDisable    on every deactivation or disable, and before onDestroy.
//   onDestroy    once, for components whose awake ran.
// Contact and trigger hooks reach disabled components too; pointer hooks only enabled ones.
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Collision2D;
class Collider2D;
class Joint2D;
class Transform;
class RectTransform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    RectTransform* rectTransform() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Routines (see routine.h). They end when the object is deactivated or destroyed, not when
    // the component is only disabled. Starting one on an inactive object is refused and logged.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Invocation of this component's registered zero-argument methods by name, on game time:
    // paused at time scale 0, still firing while the object is inactive, ended with the object.
    void invoke(std::string_view method, float delaySeconds);
    /// A period of 0 or less is taken as one frame.
    void invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking() const;
    bool isInvoking(std::string_view method) const;

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() { skipFixedUpdate_ = true; }
    virtual void update() { skipUpdate_ = true; }
    virtual void lateUpdate() { skipLateUpdate_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics hooks, delivered after each step to the collider's object and its body's object.
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}
    virtual void onJointBreak2D(Joint2D&) {}

    // Pointer over this object's 2D colliders (primary pointer only).
    virtual void onMouseDown() {}
    virtual void onMouseDrag() {}
    virtual void onMouseUp() {}

    /// The application went to the background (true) or came back (false).
    virtual void onApplicationPause(bool) {}
    /// The rectangle of this object's RectTransform changed size.
    virtual void onRectTransformDimensionsChange() {}

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }
    bool isDestroyPending() const { return destroyPending_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class TypeRegistry;
    friend struct ObjectCloner;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false; // onEnable ran and onDisable has not
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool skipFixedUpdate_ = false;
    bool skipUpdate_ = false;
    bool skipLateUpdate_ = false;
};

namespace detail {
/// True for a hook found on Component itself: nothing on the way down to the type replaced it.
template <class MemberPointer>
constexpr bool foundOnComponent = false;
template <class R, class... A>
constexpr bool foundOnComponent<R (Component::*)(A...)> = true;
} // namespace detail

/// A hook that cannot be seen from here (a protected or private override) counts as handled.
template <class T>
unsigned componentContactHooks() {
    namespace h = contact_hooks;
    unsigned m = h::All;
    if constexpr (requires { requires detail::foundOnComponent<decltype(&T::onCollisionEnter2D)>; })
        m &= ~h::CollisionEnter;
    if constexpr (requires { requires detail::foundOnComponent<decltype(&T::onCollisionStay2D)>; })
        m &= ~h::CollisionStay;
    if constexpr (requires { requires detail::foundOnComponent<decltype(&T::onCollisionExit2D)>; })
        m &= ~h::CollisionExit;
    if constexpr (requires { requires detail::foundOnComponent<decltype(&T::onTriggerEnter2D)>; })
        m &= ~h::TriggerEnter;
    if constexpr (requires { requires detail::foundOnComponent<decltype(&T::onTriggerStay2D)>; }) m &= ~h::TriggerStay;
    if constexpr (requires { requires detail::foundOnComponent<decltype(&T::onTriggerExit2D)>; }) m &= ~h::TriggerExit;
    return m;
}

} // namespace engine

#include "platform/core/game_object.h"

namespace engine {
inline const std::string& Component::tag() const { return gameObject_->tag(); }
inline bool Component::compareTag(std::string_view tag) const { return gameObject_->tag() == tag; }
template <class T>
T* Component::getComponent() const {
    return gameObject_->template getComponent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return gameObject_->template getComponents<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->template getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return gameObject_->template getComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return gameObject_->template getComponentInParent<T>();
}
} // namespace engine
