/*
 * Looks up objects by path among a scene's roots, leaving the levels below a root to `findChild`.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::find(const std::string& path) const {
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    auto slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots can share a name, so a miss here moves on.
        if (GameObject* found = r->findChild(p.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace engine
