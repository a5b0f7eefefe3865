#pragma once
// Stateless helpers over scene objects shared by every subsystem: walking descendants and
// ancestors, collecting colliders and components of a set of objects, the top-most interface
// canvas and popups created on it, component copying through the type registry, and routines
// that run an action after a delay or at the end of the frame. The routines are started by the
// caller on one of its own components, so they end with that component's object:
//
//   startRoutine(UniGOFunc::delayCoroutine([this] { ... }, 0.5f));
#include "foundation/layout/rect_transform_resize_by_ads.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "platform/ui/canvas.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider2D;
class Collision2D;
} // namespace engine

class UniGOFunc {
public:
    UniGOFunc() = default;

    /// 0 until first asked, then 1 (current platform version) or -1 (older version). Tests set
    /// it back to 0 to ask again.
    static inline int32_t _platformNewVersion = 0;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { _platformNewVersion = 0; });

    // Hierarchy.
    /// Every descendant (not the object itself), breadth first, inactive ones included.
    static std::vector<engine::GameObject*> getAllChildren(engine::GameObject* gameObject);
    /// The direct children in child order.
    static std::vector<engine::GameObject*> getChildrens(engine::GameObject* gameObject);
    template <class T>
    static void add(const std::vector<T>& objs, std::vector<T>& list) {
        list.insert(list.end(), objs.begin(), objs.end());
    }
    /// The nearest proper ancestor whose object carries a `T`; `transform` itself when none does.
    template <class T>
    static engine::Transform* getParent(engine::Transform* transform) {
        return nearestAncestor(
            transform, [](engine::GameObject* go) { return go->getComponent<T>() != nullptr; }, transform);
    }
    /// `transform` first, then each parent up to the root.
    static std::vector<engine::Transform*> getParents(engine::Transform* transform);
    /// The same chain, ending with (and including) the first proper ancestor carrying a `T`.
    template <class T>
    static std::vector<engine::Transform*> getParents(engine::Transform* transform) {
        return parentChain(transform, [](engine::GameObject* go) { return go->getComponent<T>() != nullptr; });
    }
    /// Object names from the root down to `transform`, joined by "/".
    static std::string getPath(engine::Transform* transform);
    /// Each direct child is active exactly when its name is listed.
    static void showChilds(engine::Transform* parent, const std::vector<std::string>& childs);
    /// The reference was set and its object has been destroyed since.
    static bool IsDestroyed(const engine::Ref<engine::GameObject>& gameObject) {
        return gameObject.wasSetButDestroyed();
    }
    /// For each tag in order, every object carrying it that is active in the hierarchy.
    static std::vector<engine::GameObject*> findGameObjectsWithTags(const std::vector<std::string>& tags);

    // Components of sets of objects.
    /// Every component but the transforms, object by object; only enabled ones when `enable`.
    static std::vector<engine::Component*> getAllScripts(const std::vector<engine::GameObject*>& list, bool enable);
    /// Every 2D collider, object by object in component order; only enabled ones when `enable`.
    static std::vector<engine::Collider2D*> getAllCollider2D(const std::vector<engine::GameObject*>& list, bool enable);
    /// For each type in order, every component of that type (or derived from it) on the object.
    static std::vector<engine::Component*> getAllComponents(engine::Transform* transform,
                                                            const std::vector<const engine::TypeInfo*>& types);
    static void removeAllComponent(engine::Transform* transform, const engine::TypeInfo& type);
    /// Bodies get their simulation switched, colliders their enabled flag; others are skipped.
    static void enableRigidBody2D(const std::vector<engine::Component*>& components, bool enable);
    /// A copy of `source` (its exact class, every registered field) added to `destination`;
    /// null (logged) for a transform or an unregistered class.
    static engine::Component* CopyComponent(const engine::Component* source, engine::GameObject* destination);
    template <class T>
    static T* CopyComponent(const T* source, engine::GameObject* destination) {
        return dynamic_cast<T*>(CopyComponent(static_cast<const engine::Component*>(source), destination));
    }

    // Points and rectangles (world points).
    static bool isColliderOverlapPoint(engine::Transform* trans, engine::Vec2 point);
    /// The element's rectangle contains the point taken into the element's local space.
    static bool isRectOverlapPoint(engine::RectTransform* trans, engine::Vec3 point);
    static bool pointInRectransform(engine::Vec3 point, engine::RectTransform* transform) {
        return isRectOverlapPoint(transform, point);
    }
    /// The first element whose rectangle contains the point; null when none does.
    static engine::RectTransform* getRectOverlapPoint(const std::vector<engine::RectTransform*>& trans,
                                                      engine::Vec3 point);
    /// Anchors and offsets (when both are interface elements), then local placement.
    static void updateSameSize(engine::Transform* source, engine::Transform* newTransform);

    // Physics.
    /// True on the current platform version; the answer is cached for the run.
    static bool platformNewVersion();
    /// The other body's velocity relative to this one, world units per second.
    static engine::Vec2 collisionVelocity(const engine::Collision2D& coll);

    // Canvases and popups.
    /// The active canvas with the highest sorting order (the first found among equals); null if none.
    static engine::Canvas* uppderCanvas();
    /// A clone of the template `resourceName` under the top canvas (the last found among equal
    /// orders), keeping its local placement; null (logged) without a canvas or template.
    template <class T>
    static T* InstantiatePopup(const std::string& resourceName) {
        engine::Canvas* canvas = popupCanvas();
        return instantiatePopupUnder<T>(canvas ? canvas->gameObject() : nullptr, resourceName);
    }
    /// As InstantiatePopup, under the top canvas's area that leaves room for a banner (the canvas
    /// itself when it has none).
    template <class T>
    static T* InstantiatePopupAdsSize(const std::string& resourceName) {
        engine::Canvas* canvas = popupCanvas();
        engine::GameObject* parent = nullptr;
        if (canvas) {
            auto* area = canvas->gameObject()->getComponentInChildren<RectTransformResizeByAds>();
            parent = area ? area->gameObject() : canvas->gameObject();
        }
        return instantiatePopupUnder<T>(parent, resourceName);
    }

    // Routines, started by the caller on its own component.
    /// Waits `delay` seconds of game time, then runs `action`.
    static engine::Routine delayCoroutine(std::function<void()> action, float delay);
    /// Waits `delay` seconds of real time (also while paused), then runs `action`.
    static engine::Routine delayCoroutineRealtime(std::function<void()> action, float delay);
    /// Runs `action` after this frame's drawing.
    static engine::Routine endFrameCoroutine(std::function<void()> action);

    // Developer diagnostics.
    /// Writes the live objects by kind to resource_names.txt in the data directory.
    static void exportResourceName();
    /// A line of 20 dashes, the title, " - ", the count and 20 dashes; then "index. name_text"
    /// per object.
    static void write(const std::string& title, std::ostream& sr, const std::vector<engine::Object*>& list);

private:
    static engine::Transform* nearestAncestor(engine::Transform* transform,
                                              const std::function<bool(engine::GameObject*)>& has,
                                              engine::Transform* fallback);
    static std::vector<engine::Transform*> parentChain(engine::Transform* transform,
                                                       const std::function<bool(engine::GameObject*)>& stop);
    /// Sorted by order (stable, ascending), the last one; null (logged) when there is no canvas.
    static engine::Canvas* popupCanvas();
    static engine::GameObject* instantiateTemplate(engine::GameObject* parent, const std::string& resourceName);

    template <class T>
    static T* instantiatePopupUnder(engine::GameObject* parent, const std::string& resourceName) {
        engine::GameObject* clone = instantiateTemplate(parent, resourceName);
        if (!clone) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return clone;
        } else {
            T* typed = clone->getComponent<T>();
            if (!typed) engine::Log::error("Popup template \"" + resourceName + "\" lacks the expected component");
            return typed;
        }
    }
};
