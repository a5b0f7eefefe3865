/*
 * Connects the asset loaders, the scene builder and the list of scene names to the engine. On its
 * first call install registers the types and their loaders; on every call it sets the scene
 * builder and the build list again. loadText and buildListFromSettings do the work for text files
 * and for the settings' scene list.
 */
#include "platform/assets/assets_module.h"

#include "platform/assets/data_asset.h"
#include "platform/assets/data_asset_loader.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_file_loader.h"
#include "platform/assets/sprite.h"
#include "platform/assets/template_loader.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/scenes.h"

#include <fstream>
#include <sstream>

namespace engine::assets {
namespace {

// Binary mode keeps the bytes as they are, line ends included. The asset is named by the last part
// of the resource name: "Texts/Intro" gives "Intro".
std::unique_ptr<Object> loadText(const LoadRequest& request) {
    std::ifstream in(request.file, std::ios::binary);
    if (!in) {
        Log::error("Could not open " + request.file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto slash = request.name.rfind('/');
    return std::make_unique<TextAsset>(slash == std::string::npos ? request.name : request.name.substr(slash + 1),
                                       text.str());
}

// A missing setting yields an empty list with no message, while one that is no list is logged. A
// bad entry is skipped alone, so the remaining names keep their order.
std::vector<std::string> buildListFromSettings() {
    std::vector<std::string> names;
    const nlohmann::json* list = ProjectSettings::find("scenes");
    if (!list) return names;
    if (!list->is_array()) {
        Log::error("Settings \"scenes\" must be a list of scene names");
        return names;
    }
    for (const auto& entry : *list) {
        if (entry.is_string()) names.push_back(entry.get<std::string>());
        else Log::error("Settings \"scenes\" holds a value that is no scene name: " + entry.dump());
    }
    return names;
}

} // namespace

void registerTypes(TypeRegistry& registry) {
    registry.add<Sprite>("Sprite");
    registry.add<TextAsset>("TextAsset");
    registry.add<DataAsset>("DataAsset");
}

void install() {
    static bool loadersAdded = false;
    // The flag keeps a second install from registering the types and loaders again.
    if (!loadersAdded) {
        loadersAdded = true;
        registerTypes(TypeRegistry::instance());
        // Order matters when a base class is asked for (load<Object>): a .json is a template
        // or a data asset before it is plain text.
        Resources::registerLoader<GameObject>({".json"}, &TemplateLoader::load);
        Resources::registerLoader<DataAsset>({".json"}, &DataAssetLoader::load);
        Resources::registerLoader<Sprite>({".png"}, [](const LoadRequest& r) -> std::unique_ptr<Object> {
            auto slash = r.name.rfind('/');
            return Sprite::loadPng(r.file, slash == std::string::npos ? r.name : r.name.substr(slash + 1));
        });
        Resources::registerLoader<TextAsset>({".txt", ".json", ".xml", ".csv", ".bytes"}, &loadText);
    }
    Scenes::setBuilder([](Scene& scene, const std::string& name) { return loadSceneFile(scene, name); });
    Scenes::setBuildList(buildListFromSettings());
}

} // namespace engine::assets
