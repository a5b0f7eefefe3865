/*
 * Turns a JSON file into a registered asset object and writes such an object back to JSON. Both
 * directions go by the fields registered in TypeRegistry; loading leaves reading the fields and
 * counting faults to JsonTreeLoader, whose finish decides whether the asset is kept.
 */
#include "platform/assets/data_asset_loader.h"

#include "platform/assets/json_tree_loader.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {

std::unique_ptr<Object> DataAssetLoader::load(const LoadRequest& request) {
    nlohmann::json json;
    if (!JsonTreeLoader::readJsonFile(request.file, json)) return nullptr;
    // Null without a message: such a file is well-formed JSON and may still be a template or plain
    // text for another loader.
    if (!json.is_object() || !json.contains("type") || json.contains("root") || json.contains("extends"))
        return nullptr;
    const nlohmann::json& typeName = json["type"];
    const TypeInfo* type = typeName.is_string() ? TypeRegistry::instance().find(typeName.get<std::string>()) : nullptr;
    if (!type || type->isComponent() || type->type() == std::type_index(typeid(GameObject)) || !type->canCreate()) {
        Log::error(request.file.string() + ": \"type\" " + typeName.dump() +
                   " is not a registered data asset class that can be created");
        return nullptr;
    }
    std::unique_ptr<Object> asset = type->create();
    if (!asset) return nullptr;
    asset->setName(resourceBaseName(request.name));
    JsonTreeLoader loader(request.file.string());
    // "type" is passed as ignored, or it would be looked up as a field.
    loader.readFields(*type, asset.get(), json, {"type"});
    if (!loader.finish()) {
        Log::error("Data asset '" + request.name + "' was not loaded because of the faults above");
        return nullptr;
    }
    return asset;
}

nlohmann::json DataAssetLoader::toJson(const Object& asset) {
    const TypeInfo* type = asset.typeInfo() ? asset.typeInfo()
                                            : TypeRegistry::instance().find(std::type_index(typeid(asset)));
    if (!type) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    out["type"] = type->name();
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the base class first, so a field name used again in a derived
    // class ends with the derived value.
    for (const TypeInfo* t = type; t; t = t->base()) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain) {
        const void* owner = t->cast(&asset);
        if (!owner) continue;
        for (const FieldInfo& f : t->ownFields()) out[f.name] = f.write(owner);
    }
    return out;
}

} // namespace engine
