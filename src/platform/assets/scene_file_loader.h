#pragma once
// Scene files: assets/scenes/NAME.scene.json, {"objects": [ ...root objects... ]} in the object
// format of json_tree_loader.h. References by path start with a root's name ("Canvas/Panel").
#include "platform/core/scene.h"

#include <filesystem>
#include <string>

namespace engine {

/// Builds the scene's roots as inert trees, resolves their references, then hands each root to
/// `scene` (World wakes them once the builder returns). False, with nothing added, when the file
/// is missing or malformed, or in strict mode when it has any fault.
bool loadSceneFile(Scene& scene, const std::string& name);
/// Where the scene of that name is read from.
std::filesystem::path sceneFilePath(const std::string& name);

} // namespace engine
