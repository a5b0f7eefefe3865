/*
 * Turns a scene's JSON file into root objects of a scene in two phases. First the whole tree is
 * built under a temporary holder and its references are resolved; only if that succeeds are the
 * roots moved out and adopted by the world.
 */
#include "platform/assets/scene_file_loader.h"

#include "platform/assets/json_tree_loader.h"
#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

#include <exception>
#include <system_error>

namespace engine {

std::filesystem::path sceneFilePath(const std::string& name) {
    return Application::assetsDirectory() / "scenes" / (name + ".scene.json");
}

bool loadSceneFile(Scene& scene, const std::string& name) {
    if (!Resources::isSafeName(name)) {
        Log::error("Scene name '" + name + "' is not allowed");
        return false;
    }
    std::filesystem::path file = sceneFilePath(name);
    // With an error code the check reports a file system problem as "no such file" instead of
    // throwing, which matters outside the try block.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::error("Scene file not found: " + file.string());
        return false;
    }
    try {
        nlohmann::json json;
        if (!JsonTreeLoader::readJsonFile(file, json)) return false;
        if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
            Log::error(file.string() + ": a scene file is {\"objects\": [...]}");
            return false;
        }
        JsonTreeLoader loader(file.string());
        // Reported through the loader, so finish() counts it and strict mode refuses the scene.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "objects") loader.error("unknown key \"" + it.key() + "\"");
        auto scratch = GameObject::createDetached("scene");
        // Must be set before finish(), which looks paths up from this holder.
        loader.setPathRoot(scratch.get(), true);
        for (const auto& object : json["objects"]) loader.buildObject(object, scratch.get());
        if (!loader.finish()) {
            Log::error("Scene '" + name + "' was not loaded because of the faults above");
            return false;
        }
        // Detaching erases the child from the holder, so child(0) is the next root each time and
        // the file's order is kept.
        while (scratch->childCount() > 0)
            World::get().adopt(Resources::detachFromTemplate(scratch->child(0)), nullptr, &scene);
        return true;
    } catch (const std::exception& e) {
        Log::error("Scene '" + name + "' failed to load: " + e.what());
        return false;
    }
}

} // namespace engine
