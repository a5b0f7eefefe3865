/*
 * Walks the object tree, gathers or switches components, and opens popups, handing results back as
 * fresh vectors of plain pointers that own nothing. The header's getParent and getParents
 * templates supply a component test, and nearestAncestor and parentChain do the walking. A popup
 * takes two steps: popupCanvas picks the canvas, then instantiateTemplate clones the template
 * under it or under an area inside it. The platform answer is cached between calls, while the
 * routines hold their action until the wait is over.
 */
#include "foundation/utilities/uni_go_func.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <deque>
#include <fstream>

using engine::Canvas;
using engine::Component;
using engine::GameObject;
using engine::Transform;

std::vector<GameObject*> UniGOFunc::getAllChildren(GameObject* gameObject) {
    std::vector<GameObject*> out;
    if (!gameObject) return out;
    // The queue is what makes the order breadth first: a root with children A and B, where A has a
    // child C, gives A, B, C. A stack here would change the order callers receive.
    std::deque<GameObject*> pending{gameObject};
    while (!pending.empty()) {
        GameObject* go = pending.front();
        pending.pop_front();
        for (int i = 0; i < go->childCount(); ++i) {
            out.push_back(go->child(i));
            pending.push_back(go->child(i));
        }
    }
    return out;
}

std::vector<GameObject*> UniGOFunc::getChildrens(GameObject* gameObject) {
    std::vector<GameObject*> out;
    if (!gameObject) return out;
    for (int i = 0; i < gameObject->childCount(); ++i) out.push_back(gameObject->child(i));
    return out;
}

// The walk starts at the parent, so a match on the object itself does not count. A null transform
// gives null, not the fallback.
Transform* UniGOFunc::nearestAncestor(Transform* transform, const std::function<bool(GameObject*)>& has,
                                      Transform* fallback) {
    if (!transform) return nullptr;
    for (Transform* t = transform->parent(); t; t = t->parent())
        if (has(t->gameObject())) return t;
    return fallback;
}

std::vector<Transform*> UniGOFunc::parentChain(Transform* transform, const std::function<bool(GameObject*)>& stop) {
    std::vector<Transform*> out;
    if (!transform) return out;
    out.push_back(transform);
    // The stop test comes after the push, so the matching ancestor ends the chain as its last
    // entry. The starting transform is never tested, and an empty stop function lets the walk run
    // to the root.
    for (Transform* t = transform->parent(); t; t = t->parent()) {
        out.push_back(t);
        if (stop && stop(t->gameObject())) break;
    }
    return out;
}

std::vector<Transform*> UniGOFunc::getParents(Transform* transform) { return parentChain(transform, nullptr); }

std::string UniGOFunc::getPath(Transform* transform) {
    // Names are met from the object upwards, so they are kept as pointers and read backwards
    // below: Button, Panel, Canvas becomes "Canvas/Panel/Button". A null transform gives an empty
    // path.
    std::vector<const std::string*> names;
    for (Transform* t = transform; t; t = t->parent()) names.push_back(&t->gameObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

void UniGOFunc::showChilds(Transform* parent, const std::vector<std::string>& childs) {
    if (!parent) return;
    // A snapshot: activating a child may run code that changes the child list.
    for (GameObject* child : getChildrens(parent->gameObject()))
        child->setActive(std::find(childs.begin(), childs.end(), child->name()) != childs.end());
}

// Nothing removes duplicates: a tag listed twice puts its objects in the result twice.
std::vector<GameObject*> UniGOFunc::findGameObjectsWithTags(const std::vector<std::string>& tags) {
    std::vector<GameObject*> out;
    for (const std::string& tag : tags)
        for (GameObject* go : engine::Scenes::findObjectsWithTag(tag)) out.push_back(go);
    return out;
}

std::vector<Component*> UniGOFunc::getAllScripts(const std::vector<GameObject*>& list, bool enable) {
    std::vector<Component*> out;
    for (GameObject* go : list) {
        if (!go) continue;
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->componentAt(i);
            // A cast rather than an exact type comparison, so classes derived from Transform are
            // left out as well.
            if (dynamic_cast<Transform*>(c)) continue;
            if (enable && !c->enabled()) continue;
            out.push_back(c);
        }
    }
    return out;
}

std::vector<engine::Collider2D*> UniGOFunc::getAllCollider2D(const std::vector<GameObject*>& list, bool enable) {
    std::vector<engine::Collider2D*> out;
    for (GameObject* go : list) {
        if (!go) continue;
        for (engine::Collider2D* c : go->getComponents<engine::Collider2D>())
            if (!enable || c->enabled()) out.push_back(c);
    }
    return out;
}

// The outer loop runs over the types, so a component that matches two of them, such as a base
// class and its derived class, is returned twice. Components without type information are passed
// over, as are null types.
std::vector<Component*> UniGOFunc::getAllComponents(Transform* transform,
                                                    const std::vector<const engine::TypeInfo*>& types) {
    std::vector<Component*> out;
    if (!transform) return out;
    GameObject* go = transform->gameObject();
    for (const engine::TypeInfo* type : types) {
        if (!type) continue;
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->componentAt(i);
            if (c->typeInfo() && c->typeInfo()->isA(*type)) out.push_back(c);
        }
    }
    return out;
}

void UniGOFunc::removeAllComponent(Transform* transform, const engine::TypeInfo& type) {
    if (!transform) return;
    // The matches are collected before the first one is destroyed, so the index walk over the
    // object's components is already finished. Transforms are spared even when the requested type
    // covers them.
    for (Component* c : getAllComponents(transform, {&type}))
        if (!dynamic_cast<Transform*>(c)) engine::destroy(c);
}

void UniGOFunc::enableRigidBody2D(const std::vector<Component*>& components, bool enable) {
    for (Component* c : components) {
        // A dynamic_cast of a null pointer yields null, so null entries fall through both tests
        // and are skipped.
        if (auto* body = dynamic_cast<engine::Rigidbody2D*>(c)) body->setSimulated(enable);
        else if (auto* collider = dynamic_cast<engine::Collider2D*>(c)) collider->setEnabled(enable);
    }
}

Component* UniGOFunc::CopyComponent(const Component* source, GameObject* destination) {
    if (!source || !destination) {
        engine::Log::error("CopyComponent: missing source or destination");
        return nullptr;
    }
    // The type comes from the object itself, not from the static type of the pointer, so a derived
    // component passed as a Component is recreated as its own class. That type then both adds the
    // new component and copies the registered fields, which is why a class without one is refused.
    const engine::TypeInfo* type = source->typeInfo();
    if (!type || dynamic_cast<const Transform*>(source)) {
        engine::Log::error("CopyComponent: cannot copy " +
                           (type ? type->name() : std::string("an unregistered component")) + " onto '" +
                           destination->name() + "'");
        return nullptr;
    }
    Component* copy = destination->addComponent(*type);
    if (copy) type->copyFields(copy, source, engine::CloneContext{});
    return copy;
}

bool UniGOFunc::isColliderOverlapPoint(Transform* trans, engine::Vec2 point) {
    if (!trans) return false;
    bool hit = false;
    // The call stands left of the ||, so every collider is asked even after one has been hit.
    // Swapping the operands would skip the remaining calls.
    for (engine::Collider2D* c : trans->gameObject()->getComponents<engine::Collider2D>())
        hit = c->overlapPoint(point) || hit;
    return hit;
}

bool UniGOFunc::isRectOverlapPoint(engine::RectTransform* trans, engine::Vec3 point) {
    if (!trans) return false;
    // Taking the point into local space lets the test follow the element's own rotation and scale;
    // the local z is then ignored.
    engine::Vec3 local = trans->inverseTransformPoint(point);
    return trans->rect().contains(engine::Vec2(local.x, local.y));
}

engine::RectTransform* UniGOFunc::getRectOverlapPoint(const std::vector<engine::RectTransform*>& trans,
                                                      engine::Vec3 point) {
    for (engine::RectTransform* t : trans)
        if (isRectOverlapPoint(t, point)) return t;
    return nullptr;
}

void UniGOFunc::updateSameSize(Transform* source, Transform* newTransform) {
    if (!source || !newTransform) return;
    auto* from = dynamic_cast<engine::RectTransform*>(source);
    auto* to = dynamic_cast<engine::RectTransform*>(newTransform);
    if (from && to) {
        to->setOffsetMax(from->offsetMax());
        to->setOffsetMin(from->offsetMin());
        to->setAnchorMin(from->anchorMin());
        to->setAnchorMax(from->anchorMax());
    }
    // Runs for every pair, also when only one side is an interface element, and after the anchors
    // and offsets, so the source's local position is the last one written. All values are local:
    // the two match in the world only if their parents are placed alike.
    newTransform->setLocalPosition(source->localPosition());
    newTransform->setLocalRotation(source->localRotation());
    newTransform->setLocalScale(source->localScale());
}

bool UniGOFunc::platformNewVersion() {
    // Zero means not asked yet, so the version text is examined once and the answer kept as 1 or
    // -1. "5.4.1" matches a listed prefix and stores -1; "5.6.1" matches none and stores 1.
    if (_platformNewVersion == 0) {
        std::string version = engine::Application::platformVersion();
        bool old = version.starts_with("4") || version.starts_with("3");
        for (const char* prefix : {"5.5", "5.4", "5.3", "5.2", "5.1", "5.0"}) old = old || version.starts_with(prefix);
        _platformNewVersion = old ? -1 : 1;
    }
    return _platformNewVersion == 1;
}

engine::Vec2 UniGOFunc::collisionVelocity(const engine::Collision2D& coll) {
    // Our physics reports the other body minus this one on every version: no sign to undo.
    return coll.relativeVelocity();
}

namespace {
// Canvases whose component is disabled are dropped, and the search order is kept, since both
// callers settle equal sorting orders by it.
std::vector<Canvas*> activeCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : engine::Scenes::findObjectsOfType<Canvas>())
        if (c->enabled()) out.push_back(c);
    return out;
}
} // namespace

Canvas* UniGOFunc::uppderCanvas() {
    Canvas* top = nullptr;
    // The strict comparison keeps the earlier canvas on a tie, unlike popupCanvas, which takes the
    // later one.
    for (Canvas* c : activeCanvases())
        if (!top || c->sortingOrder > top->sortingOrder) top = c;
    return top;
}

Canvas* UniGOFunc::popupCanvas() {
    std::vector<Canvas*> canvases = activeCanvases();
    if (canvases.empty()) {
        engine::Log::error("No active canvas to open a popup on");
        return nullptr;
    }
    // Stability matters because back() must be the last found among equals. With orders 5, 0, 5
    // the sorted list is 0, 5, 5 and the third canvas found is chosen, where uppderCanvas would
    // return the first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases.back();
}

GameObject* UniGOFunc::instantiateTemplate(GameObject* parent, const std::string& resourceName) {
    // Silent because popupCanvas has already logged the missing canvas when the popup templates
    // pass null here.
    if (!parent) return nullptr;
    engine::Ref<GameObject> templ = engine::Resources::load<GameObject>(resourceName);
    if (!templ) {
        engine::Log::error("Popup template not found: \"" + resourceName + "\"");
        return nullptr;
    }
    return engine::instantiate(templ.get(), parent, false);
}

// The action is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle by the time the wait ends. The same holds for the two routines
// below.
engine::Routine UniGOFunc::delayCoroutine(std::function<void()> action, float delay) {
    co_await engine::wait::seconds(delay);
    if (action) action();
}

engine::Routine UniGOFunc::delayCoroutineRealtime(std::function<void()> action, float delay) {
    co_await engine::wait::realtime(delay);
    if (action) action();
}

engine::Routine UniGOFunc::endFrameCoroutine(std::function<void()> action) {
    co_await engine::wait::endOfFrame();
    if (action) action();
}

namespace {
std::string textForm(const engine::Object* o) {
    const engine::TypeInfo* type = o->typeInfo();
    // A class without registered type information is named from its C++ runtime type instead.
    return o->name() + " (" + (type ? type->name() : engine::shortTypeName(typeid(*o))) + ")";
}
} // namespace

void UniGOFunc::write(const std::string& title, std::ostream& sr, const std::vector<engine::Object*>& list) {
    const std::string dashes(20, '-');
    sr << dashes << title << " - " << list.size() << dashes << '\n';
    // The name appears twice because textForm begins with it too: an object Ball whose type name
    // is Circle, first in the list, gives "0. Ball_Ball (Circle)". Entries must not be null.
    for (size_t i = 0; i < list.size(); ++i) sr << i << ". " << list[i]->name() << '_' << textForm(list[i]) << '\n';
}

void UniGOFunc::exportResourceName() {
    std::vector<engine::Object*> objects, gameObjects, components;
    engine::World::get().forEachObject(
        [&](GameObject* go) {
            gameObjects.push_back(go);
            for (int i = 0; i < go->componentCount(); ++i) components.push_back(go->componentAt(i));
        },
        true);
    // Game objects come first and components after them, so the count in the "Object" section is
    // the sum of the "GameObject" and "Component" counts.
    objects = gameObjects;
    objects.insert(objects.end(), components.begin(), components.end());

    std::error_code ec;
    // With an error code passed in, a failure here is not thrown; it shows up as the stream
    // failing to open below. An existing file is overwritten.
    std::filesystem::create_directories(engine::Application::dataDirectory(), ec);
    std::filesystem::path file = engine::Application::dataDirectory() / "resource_names.txt";
    std::ofstream sr(file);
    if (!sr) {
        engine::Log::error("exportResourceName: cannot write " + file.string());
        return;
    }
    // The engine keeps no global list of textures, clips, meshes or materials: those stay empty.
    const std::vector<engine::Object*> none;
    write("Object", sr, objects);
    write("Texture", sr, none);
    write("AudioClip", sr, none);
    write("Mesh", sr, none);
    write("Material", sr, none);
    write("GameObject", sr, gameObjects);
    write("Component", sr, components);
    engine::Log::info("Resource names written to " + file.string());
}
