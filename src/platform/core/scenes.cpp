/*
 * Turns a scene name or index into a load request for the World and looks up live objects by tag,
 * name or path. Both `load` forms end in `requestSceneLoad` with a callback that runs the builder,
 * and `loadNow` then flushes that request. The builder and build list live in function-local
 * statics; while the list is empty, every load is refused.
 */
#include "platform/core/scenes.h"

#include "platform/core/log.h"

namespace engine {
namespace {
Scenes::Builder& builderRef() {
    static Scenes::Builder b;
    return b;
}
std::vector<std::string>& buildListRef() {
    static std::vector<std::string> list;
    return list;
}
} // namespace

void Scenes::setBuilder(Builder builder) { builderRef() = std::move(builder); }
void Scenes::setBuildList(std::vector<std::string> names) { buildListRef() = std::move(names); }
const std::vector<std::string>& Scenes::buildList() { return buildListRef(); }

int Scenes::buildIndexOf(const std::string& name) {
    const auto& list = buildListRef();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

bool Scenes::load(const std::string& name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    // The callback holds its own copy, so a later `setBuilder` doesn't alter a load already
    // requested. With no builder set, the callback just reports success.
    Builder builder = builderRef();
    World::get().requestSceneLoad(name, index,
                                  [builder, name](Scene& scene) { return builder ? builder(scene, name) : true; });
    return true;
}

bool Scenes::load(int buildIndex) {
    const auto& list = buildListRef();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    return load(list[static_cast<size_t>(buildIndex)]);
}

// True means the name was in the build list; what the builder returned is not passed on.
bool Scenes::loadNow(const std::string& name) {
    if (!load(name)) return false;
    // The loader runs at the end of a frame; run it without stepping a frame.
    World::get().flushPendingSceneLoad();
    return true;
}

GameObject* Scenes::findWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    World::get().forEachObject(
        [&](GameObject* go) {
            // The walk isn't cut short at a match, so `!found` is what keeps the first one.
            if (!found && go->tag() == tag) found = go;
        },
        false);
    return found;
}

std::vector<GameObject*> Scenes::findObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    World::get().forEachObject(
        [&](GameObject* go) {
            if (go->tag() == tag) out.push_back(go);
        },
        false);
    return out;
}

GameObject* Scenes::find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) {
        // The active scene wins over the kept one, but an inactive match there doesn't end the
        // search.
        for (Scene* s : {World::get().activeScene(), World::get().keptScene()}) {
            GameObject* go = s->find(nameOrPath);
            if (go && go->activeInHierarchy()) return go;
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    World::get().forEachObject(
        [&](GameObject* go) {
            if (!found && go->name() == nameOrPath) found = go;
        },
        false);
    return found;
}

} // namespace engine
