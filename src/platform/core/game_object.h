#pragma once
// A node of a scene: name, tag, layer, active flag, parent and ordered children, one Transform
// (or RectTransform) as its first component, then its other components in order.
// Objects belong to a scene (or to the kept-alive set); a loaded template is an inert tree that
// belongs to no scene, never wakes and gets no callbacks, but answers lookups and field reads.
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;
class TypeInfo;

class GameObject final : public Object {
public:
    /// A new active root object in the active scene, with a Transform
    /// (a RectTransform when `withRect` is true).
    static GameObject* create(std::string name = "GameObject", bool withRect = false);
    /// A new object under `parent` (local placement zero), active.
    static GameObject* create(std::string name, GameObject* parent, bool withRect = false);
    ~GameObject() override;

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Layers are 0..31; other values are clamped with a logged error.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform* transform() const { return transform_; }
    /// The RectTransform, or null when this object has a plain Transform.
    RectTransform* rectTransform() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    /// Re-parents under `newParent` (null: a root of this object's scene). With
    /// `worldPositionStays` the world placement is kept, else the local one.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    /// A descendant by "A/B/C" path of child names (inactive children included); null if none.
    GameObject* findChild(std::string_view path) const;
    /// True when `other` is this object or one of its ancestors.
    bool isChildOf(const GameObject* other) const;
    /// Scene this object lives in; null for templates.
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return scene_ == nullptr; }

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    /// Adds a component of a registered type by its registered name; null (logged) if unknown.
    Component* addComponent(const TypeInfo& type);
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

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
    /// The first component whose registered type is `typeName` or derives from it.
    Component* getComponent(std::string_view typeName) const;
    /// The contact_hooks bits any of its components handles, kept until its components change.
    unsigned contactHooks() const;

    bool isDestroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Scene;
    friend class Resources;
    friend class Component;
    friend class TypeRegistry;
    friend struct ObjectCloner;
    friend GameObject* instantiate(const GameObject*, GameObject*, bool);
    friend void keepAcrossScenes(GameObject*);
    GameObject(std::string name, bool withRect);
public:
    /// A new object that belongs to no scene yet (loaders and clones build these, then adopt them).
    static std::unique_ptr<GameObject> createDetached(std::string name, bool withRect = false);
private:
    Component* attach(std::unique_ptr<Component> component, const TypeInfo* type);
    void setSceneRecursive(Scene* scene);
    void refreshActiveInHierarchy();

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool tearingDown_ = false; // its destruction is being carried out now
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable unsigned contactHooks_ = 0;
    mutable bool contactHooksKnown_ = false; // cleared by every change of components_
};

/// Clones `source` and its subtree under `parent` (null: a root of the active scene). The clone is
/// named after the source with "(Clone)" appended. References inside the subtree are remapped to
/// the clones, references to outside objects are kept. With `keepWorld` the clone keeps the
/// source's world placement; otherwise its local placement is taken under the new parent.
GameObject* instantiate(const GameObject* source, GameObject* parent = nullptr, bool keepWorld = false);
/// Clones the object of a component and returns the clone's matching component.
template <class T>
T* instantiate(const T* source, GameObject* parent = nullptr, bool keepWorld = false);

/// Deferred destruction, carried out at the frame's destroy points; `seconds` of game time later
/// when given. Destroying a destroyed or pending object does nothing; children go with parents.
void destroy(Object* object);
void destroy(Object* object, float seconds);
template <class T>
void destroy(const Ref<T>& ref) {
    destroy(static_cast<Object*>(ref.get()));
}
template <class T>
void destroy(const Ref<T>& ref, float seconds) {
    destroy(static_cast<Object*>(ref.get()), seconds);
}

/// Moves a root object (or the root of the given object) into the set that survives scene loads.
void keepAcrossScenes(GameObject* object);

} // namespace engine

#include "platform/core/component.h"
#include "platform/core/game_object_impl.h"
