/*
 * Finds and adds components by C++ type, and clones an object starting from one of its components.
 * Lookups use dynamic_cast, so asking for a base class also finds derived components. Searches
 * through children go depth-first, the object itself before its children.
 */
#pragma once
// Template members of GameObject, and the inline members that need it and Component both complete;
// included at the end of game_object.h.
#include "platform/core/type_registry.h"

namespace engine {

// Asked for on every step by the physics and the layout.
inline Transform* Component::transform() const { return gameObject_->transform(); }

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent takes a Component type");
    const TypeInfo* type = &TypeRegistry::instance().ensure<T>();
    // attach returns the very pointer it was given, which makes the static_cast to T valid.
    return static_cast<T*>(attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...)), type));
}

template <class T>
T* GameObject::getComponent() const {
    // The transform is cached, so this common request skips the scan.
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (!includeInactive && isTemplate() && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    // An inactive child returns null at its own check, which prunes its whole subtree unless
    // includeInactive is set.
    for (const auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    auto self = getComponents<T>();
    out.insert(out.end(), self.begin(), self.end());
    for (const auto& child : children_) {
        auto sub = child->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts at this object, not its parent, and ignores active flags.
    for (const GameObject* go = this; go; go = go->parent_)
        if (T* t = go->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* instantiate(const T* source, GameObject* parent, bool keepWorld) {
    if (!source) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        // For equal arguments overload resolution prefers the non-template instantiate, so this
        // does not recurse.
        return instantiate(static_cast<const GameObject*>(source), parent, keepWorld);
    } else {
        const GameObject* srcObject = source->gameObject();
        // Find the component's position among its object's components of the same kind.
        int index = 0;
        // Counts earlier components that are also a T. With Transform, Light, Collider, Light and
        // the second Light as source, index ends at 1, which picks the second Light of the clone.
        for (int i = 0; i < srcObject->componentCount(); ++i) {
            if (srcObject->componentAt(i) == source) break;
            if (dynamic_cast<const T*>(srcObject->componentAt(i))) ++index;
        }
        GameObject* clone = instantiate(srcObject, parent, keepWorld);
        if (!clone) return nullptr;
        auto list = clone->getComponents<T>();
        return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
    }
}

} // namespace engine
