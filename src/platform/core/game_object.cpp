/*
 * Builds and edits the object tree: creation, activation, re-parenting, component attachment,
 * lookup and cloning. Ownership runs down through unique_ptr lists, a scene's roots_ or a parent's
 * children_, while parent_ and scene_ are plain back pointers that have to change together with
 * those lists. New trees start detached with a null scene_, and then go to World::adopt or into a
 * template parent's children_. A null scene_ is also what isTemplate tests, so edits to detached
 * and template trees leave the World out.
 */
#include "platform/core/game_object.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

#include <algorithm>

namespace engine {

// The transform is attached first and so sits at index 0 of components_; cloneTree relies on that
// by starting its component loop at 1. scene_ is still null here, so attach does not wake it.
GameObject::GameObject(std::string name, bool withRect) : Object(std::move(name)) {
    typeInfo_ = &TypeRegistry::instance().ensure<GameObject>();
    if (withRect) attach(std::make_unique<RectTransform>(), &TypeRegistry::instance().ensure<RectTransform>());
    else attach(std::make_unique<Transform>(), &TypeRegistry::instance().ensure<Transform>());
}

// Components are popped one by one because std::vector promises no order for destroying its
// elements.
GameObject::~GameObject() {
    // Children first, then components in reverse order; handles are already empty.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::createDetached(std::string name, bool withRect) {
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), withRect));
    // activeInHierarchy_ starts out false; this makes it true for the parentless new object.
    go->refreshActiveInHierarchy();
    return go;
}

GameObject* GameObject::create(std::string name, bool withRect) {
    World& w = World::get();
    // While a scene is loading, new roots go to it instead of the active scene.
    Scene* target = w.loadingScene() ? w.loadingScene() : w.activeScene();
    return w.adopt(createDetached(std::move(name), withRect), nullptr, target);
}

GameObject* GameObject::create(std::string name, GameObject* parent, bool withRect) {
    if (!parent) return create(std::move(name), withRect);
    if (parent->tearingDown_) {
        Log::error("Cannot create '" + name + "' under an object that is being destroyed");
        return create(std::move(name), withRect);
    }
    // Under a template the child is linked by hand and its scene_ stays null, which makes it part
    // of the template. The refresh has to follow the parent_ assignment because it reads the
    // parent's flag.
    if (parent->isTemplate()) {
        auto go = createDetached(std::move(name), withRect);
        GameObject* raw = go.get();
        raw->parent_ = parent;
        parent->children_.push_back(std::move(go));
        raw->refreshActiveInHierarchy();
        return raw;
    }
    return World::get().adopt(createDetached(std::move(name), withRect), parent);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("Layer " + std::to_string(layer) + " is outside 0..31 for '" + name() + "'");
        layer = std::clamp(layer, 0, 31);
    }
    layer_ = layer;
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Works top-down and trusts the parent's flag to be right already. It only updates flags; callers
// compare the value before and after to decide whether the World must activate or deactivate the
// subtree.
void GameObject::refreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->refreshActiveInHierarchy();
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // The World acts on a change of the effective state, not of activeSelf_. Under an inactive
    // parent, setActive(false) turns activeSelf_ off, but activeInHierarchy_ is false before and
    // after, so neither subtree call is made.
    bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    if (isTemplate() || tearingDown_) return;
    World::get().markStructureChanged();
    if (!wasActive && activeInHierarchy_) World::get().activateSubtree(this);
    else if (wasActive && !activeInHierarchy_) World::get().deactivateSubtree(this);
}

// All refusals come before the object leaves its old list, so a rejected call changes nothing.
void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (tearingDown_ || (newParent && newParent->tearingDown_)) {
        Log::error("Cannot re-parent '" + name() + "' while it or its new parent is being destroyed");
        return;
    }
    // isChildOf also counts the object itself, so this refuses self-parenting as well as cycles.
    if (newParent && newParent->isChildOf(this)) {
        Log::error("Cannot make '" + name() + "' a child of its own descendant");
        return;
    }
    if (newParent && newParent->isTemplate() != isTemplate()) {
        Log::error("Cannot mix a loaded template and scene objects in one hierarchy ('" + name() + "')");
        return;
    }
    // Captured before parent_ changes, for restoring the world placement further down.
    Vec3 worldPos = transform_->position();
    Quat worldRot = transform_->rotation();
    Vec3 worldScale = transform_->lossyScale();

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> self;
    // Moves the owning pointer out before erasing its emptied slot; erasing first would destroy
    // this object. It returns at once because erase invalidates the iterator.
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                list.erase(it);
                return;
            }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots_);
    // Reached by an object with neither parent nor scene, such as a template root. No list or
    // pointer has been changed yet.
    if (!self) {
        Log::error("Re-parenting '" + name() + "' failed: it is not in a scene");
        return;
    }
    bool wasActive = activeInHierarchy_;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        // The new parent may live in another scene, so the whole subtree takes over its scene.
        setSceneRecursive(newParent->scene_);
    } else {
        Scene* target = scene_ ? scene_ : World::get().activeScene();
        target->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_->setPosition(worldPos);
        transform_->setRotation(worldRot);
        // Local scale is world scale divided by the new parent's: a world x of 6 under a parent x
        // of 3 gives a local x of 2. A root divides by 1.
        Vec3 parentScale = newParent ? newParent->transform_->lossyScale() : Vec3(1, 1, 1);
        transform_->setLocalScale({math::safeDivide(worldScale.x, parentScale.x),
                                   math::safeDivide(worldScale.y, parentScale.y),
                                   math::safeDivide(worldScale.z, parentScale.z) == 0 && worldScale.z == 0
                                       ? 0.0f
                                       : math::safeDivide(worldScale.z, parentScale.z)});
    }
    transform_->markChanged(); // its world placement moved with the new parent, or the local one did
    refreshActiveInHierarchy();
    if (!isTemplate()) {
        World::get().markStructureChanged();
        // Comes after linking and placement, so whatever activation runs finds the new parent and
        // position. Moving an active object under an inactive parent ends in deactivateSubtree.
        if (!wasActive && activeInHierarchy_) World::get().activateSubtree(this);
        else if (wasActive && !activeInHierarchy_) World::get().deactivateSubtree(this);
    }
    if (auto* rt = rectTransform()) rt->notifyDimensionsChanged();
}

int GameObject::siblingIndex() const {
    // Without parent or scene there is no sibling list; children_ stands in, cannot contain this
    // object, and the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int current = siblingIndex();
    // The clamp is what lets setAsLastSibling pass a huge index. The list holds at least this
    // object, so the upper bound is never below 0.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (index == current) return;
    auto self = std::move((*list)[static_cast<size_t>(current)]);
    list->erase(list->begin() + current);
    // The index counts positions after the removal. In A B C D, moving A to 2 first leaves B C D
    // and then gives B C A D.
    list->insert(list->begin() + index, std::move(self));
    if (!isTemplate()) World::get().markStructureChanged();
}

// Walks one path part per round: "Arm/Hand" finds the slash at 3, steps to Arm, then continues at
// 4 with Hand. A ".." part steps to the parent, and an empty path returns this object. The first
// child with a matching name is taken without backtracking, so if two children are called A and
// only the second has a B, "A/B" gives null.
GameObject* GameObject::findChild(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    const GameObject* node = this;
    size_t start = 0;
    while (node) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start,
                                            slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const GameObject* next = nullptr;
        if (part == "..") next = node->parent_;
        else
            for (const auto& c : node->children_)
                if (c->name() == part) {
                    next = c.get();
                    break;
                }
        node = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(node);
}

bool GameObject::isChildOf(const GameObject* other) const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (go == other) return true;
    return false;
}

// ORs the components' bits together and caches the result. A component without type info counts as
// handling everything. Code that changes components_ must clear contactHooksKnown_, or the old
// bits keep being returned.
unsigned GameObject::contactHooks() const {
    if (!contactHooksKnown_) {
        contactHooks_ = 0;
        for (const auto& c : components_)
            contactHooks_ |= c->typeInfo() ? c->typeInfo()->contactHooks() : contact_hooks::All;
        contactHooksKnown_ = true;
    }
    return contactHooks_;
}

Component* GameObject::attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->typeInfo_ = type;
    c->setName(name());
    // Only the first Transform is recorded; a later one does not replace it.
    if (!transform_) transform_ = dynamic_cast<Transform*>(c);
    components_.push_back(std::move(component));
    contactHooksKnown_ = false;
    // Waking comes last, once the owner, type, name and list entry are all set.
    if (!isTemplate() && !tearingDown_) World::get().wakeAddedComponent(c);
    return c;
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.isComponent() || !type.canCreate()) {
        Log::error("Cannot add component of type " + type.name() + " to '" + name() + "'");
        return nullptr;
    }
    if (tearingDown_) return nullptr;
    std::unique_ptr<Object> obj = type.create();
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    // Ownership is released only after the cast has succeeded; on the early return above, obj
    // still deletes the object.
    obj.release();
    return attach(std::unique_ptr<Component>(c), &type);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::instance().find(typeName);
    if (!wanted) return nullptr;
    // Matches by registered type, so components without type info are passed over.
    for (const auto& c : components_)
        if (c->typeInfo() && c->typeInfo()->isA(*wanted)) return c.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

struct ObjectCloner {
    // Source-to-clone map, filled by cloneTree and handed to each type's copyFields to redirect
    // references.
    CloneContext ctx;
    // Clone first, source second, as copyFields unpacks them.
    std::vector<std::pair<Component*, const Component*>> pairs;

    std::unique_ptr<GameObject> cloneTree(const GameObject* src) {
        bool withRect = dynamic_cast<RectTransform*>(src->transform_) != nullptr;
        auto clone = GameObject::createDetached(src->name(), withRect);
        clone->tag_ = src->tag_;
        clone->layer_ = src->layer_;
        clone->activeSelf_ = src->activeSelf_;
        ctx.map[src] = clone.get();
        ctx.map[src->transform_] = clone->transform_;
        // createDetached has already made the transform, so it is paired here for field copying
        // and not created again.
        pairs.emplace_back(clone->transform_, src->transform_);
        for (size_t i = 1; i < src->components_.size(); ++i) {
            const Component* sc = src->components_[i].get();
            const TypeInfo* type = sc->typeInfo();
            std::unique_ptr<Object> made = type ? type->create() : nullptr;
            auto* dc = dynamic_cast<Component*>(made.get());
            if (!dc) {
                Log::error("Cannot clone component " + (type ? type->name() : std::string("?")) + " of '" +
                           src->name() + "': its type cannot be created");
                // A component that cannot be created is left out, so the clone can have fewer
                // components than its source.
                continue;
            }
            made.release();
            // attach is bypassed here, so its bookkeeping is done by hand, including the reset of
            // the hooks cache.
            dc->gameObject_ = clone.get();
            dc->typeInfo_ = type;
            dc->setName(src->name());
            dc->enabled_ = sc->enabled_;
            clone->components_.emplace_back(dc);
            clone->contactHooksKnown_ = false;
            ctx.map[sc] = dc;
            pairs.emplace_back(dc, sc);
        }
        for (const auto& child : src->children_) {
            auto c = cloneTree(child.get());
            c->parent_ = clone.get();
            clone->children_.push_back(std::move(c));
        }
        return clone;
    }

    // Must run after the whole tree is cloned: a component on the first child may refer to the
    // second child, whose clone has to be in the map by then.
    void copyFields() {
        for (auto& [dst, src] : pairs)
            if (src->typeInfo()) src->typeInfo()->copyFields(dst, src, ctx);
    }
};

GameObject* instantiate(const GameObject* source, GameObject* parent, bool keepWorld) {
    if (!source || !source->isAlive()) {
        Log::error("Instantiate was given no object");
        return nullptr;
    }
    // A parent under destruction is dropped, and the clone becomes a root.
    if (parent && parent->tearingDown_) parent = nullptr;
    ObjectCloner cloner;
    auto clone = cloner.cloneTree(source);
    cloner.copyFields();
    clone->setName(source->name() + "(Clone)");
    clone->transform_->setName(clone->name());
    for (auto& c : clone->components_) c->setName(clone->name());
    Vec3 worldPos = source->transform_->position();
    Quat worldRot = source->transform_->rotation();
    if (parent && parent->isTemplate()) {
        GameObject* raw = clone.get();
        raw->parent_ = parent;
        parent->children_.push_back(std::move(clone));
        raw->refreshActiveInHierarchy();
        return raw;
    }
    // Place before waking, so awake sees the final placement.
    GameObject* raw = clone.get();
    raw->refreshActiveInHierarchy();
    if (parent) {
        // The parent is lent only while the world placement is set. It is cleared again because
        // adopt receives the parent itself and does the linking.
        raw->parent_ = parent;
        if (keepWorld) {
            raw->transform_->setPosition(worldPos);
            raw->transform_->setRotation(worldRot);
        }
        raw->parent_ = nullptr;
    }
    return World::get().adopt(std::move(clone), parent);
}

void destroy(Object* object) { World::get().requestDestroy(object); }
void destroy(Object* object, float seconds) { World::get().requestDestroy(object, seconds); }

void keepAcrossScenes(GameObject* object) {
    if (!object || object->isTemplate() || !object->isAlive()) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    World& w = World::get();
    Scene* kept = w.keptScene();
    if (root->scene() == kept) return;
    Scene* from = root->scene();
    for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it) {
        if (it->get() == root) {
            auto owned = std::move(*it);
            from->roots_.erase(it);
            kept->roots_.push_back(std::move(owned));
            // The root changed lists, but its descendants still carry the old scene pointer until
            // this call.
            root->setSceneRecursive(kept);
            w.markStructureChanged();
            return;
        }
    }
}

} // namespace engine
