/*
 * Turns a template's JSON into a detached object tree. Both forms end in buildObject() under a
 * temporary parent: "root" is built as it stands, while "extends" is first rewritten as an
 * instance of its base. Faults gather in the JsonTreeLoader, and finish() decides at the end
 * whether the tree is kept.
 */
#include "platform/assets/template_loader.h"

#include "platform/assets/json_tree_loader.h"
#include "platform/core/log.h"

namespace engine {

std::unique_ptr<Object> TemplateLoader::load(const LoadRequest& request) {
    nlohmann::json json;
    if (!JsonTreeLoader::readJsonFile(request.file, json)) return nullptr;
    if (!json.is_object() || !(json.contains("root") || json.contains("extends"))) return nullptr;

    JsonTreeLoader loader(request.file.string());
    auto scratch = GameObject::createDetached("scratch");
    const std::string fileName = resourceBaseName(request.name);
    GameObject* root = nullptr;
    if (json.contains("root")) {
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "root") loader.error("unknown key \"" + it.key() + "\" beside \"root\"");
        root = loader.buildObject(json["root"], scratch.get(), fileName);
    } else {
        const nlohmann::json& extends = json["extends"];
        if (!extends.is_string() || extends.get<std::string>().empty()) {
            loader.fatal("\"extends\" must name a template");
            return nullptr;
        }
        // Copied, because erasing "extends" below destroys the string this refers to.
        const std::string base = extends.get<std::string>();
        if (json.contains("template")) loader.error("unknown key \"template\" beside \"extends\"");
        if (!Resources::load<GameObject>(base)) {
            loader.fatal("base template \"" + base + "\" could not be loaded");
            return nullptr;
        }
        // Read as an instance of the base, in place: a copy of a deep document would recurse.
        json.erase("extends");
        // {"extends": "A", "name": "B"} is now {"template": "A", "name": "B"}; a "template" key
        // already there is overwritten, hence the error above.
        json["template"] = base;
        root = loader.buildObject(json, scratch.get(), fileName);
    }
    if (!root) {
        loader.finish();
        Log::error("Template '" + request.name + "' has no root object");
        return nullptr;
    }
    loader.setPathRoot(root);
    if (!loader.finish()) {
        Log::error("Template '" + request.name + "' was not loaded because of the faults above");
        return nullptr;
    }
    // The root must leave scratch before scratch is destroyed on return.
    return Resources::detachFromTemplate(root);
}

} // namespace engine
