#pragma once
// Scene loading and scene-wide lookups. A load by name or build index happens at the end of the
// current frame: the old scene's objects get onDisable and onDestroy, their routines,
// invocations, delayed destroys and tweens end, then the new scene is built and wakes.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scenes {
public:
    /// Builds a scene's objects by name; the assets area installs the JSON scene loader.
    using Builder = std::function<bool(Scene& scene, const std::string& name)>;
    static void setBuilder(Builder builder);
    /// The build list (names in index order), from assets/settings.json "scenes".
    static void setBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();
    static int buildIndexOf(const std::string& name);

    /// Loads at the end of the frame; an unknown name or index logs an error and loads nothing.
    static bool load(const std::string& name);
    static bool load(int buildIndex);
    static Scene* active() { return World::get().activeScene(); }
    static const std::string& activeName() { return World::get().activeScene()->name(); }
    static int activeIndex() { return World::get().activeScene()->buildIndex(); }
    /// Builds the named scene now, replacing the active one (start-up, tests).
    static bool loadNow(const std::string& name);

    /// Active objects only, scene order, kept-alive objects last.
    template <class T>
    static T* findObjectOfType() {
        T* found = nullptr;
        World::get().forEachObject(
            [&](GameObject* go) {
                if (!found) found = go->getComponent<T>();
            },
            false);
        return found;
    }
    template <class T>
    static std::vector<T*> findObjectsOfType() {
        std::vector<T*> out;
        World::get().forEachObject(
            [&](GameObject* go) {
                for (T* t : go->getComponents<T>()) out.push_back(t);
            },
            false);
        return out;
    }
    /// The first active object carrying `tag`; null if none.
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findObjectsWithTag(const std::string& tag);
    /// An active object by name, or by "/Root/Child" path from a scene root.
    static GameObject* find(const std::string& nameOrPath);
};

} // namespace engine
