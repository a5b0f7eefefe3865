#include "platform/ui/scene_order.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

#include <algorithm>
#include <utility>

namespace engine {

void SceneOrder::sort(std::vector<Component*>& items) {
    if (items.empty()) return;
    World& world = World::get();
    // Key: which scene, then the sibling index of each ancestor from the root down, then the
    // component's place on its object. Comparing keys lexicographically is pre-order.
    std::vector<std::pair<std::vector<int>, Component*>> keyed;
    keyed.reserve(items.size());
    for (Component* c : items) {
        GameObject* go = c ? c->gameObject() : nullptr;
        if (!go) continue;
        Scene* scene = go->scene();
        if (!scene || (scene != world.activeScene() && scene != world.keptScene())) continue;
        std::vector<int> key;
        for (GameObject* at = go; at; at = at->parent()) key.push_back(at->siblingIndex());
        key.push_back(scene == world.activeScene() ? 0 : 1);
        std::reverse(key.begin(), key.end());
        std::vector<Component*> own = go->getComponents<Component>();
        key.push_back(static_cast<int>(std::find(own.begin(), own.end(), c) - own.begin()));
        // A component's place comes after its object's path, so it never reads as a child.
        key.insert(key.end() - 1, -1);
        keyed.emplace_back(std::move(key), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& k : keyed) items.push_back(k.second);
}

} // namespace engine
