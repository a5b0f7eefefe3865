#pragma once
// Builds inert object trees (templates, scene files) and data assets from authored JSON.
//
// One object:
//   {"name": "Arrow", "tag": "Untagged", "layer": 0 | "LayerName", "active": true,
//    "transform": {"position": [x, y, z], "rotation": zDegrees, "scale": [x, y, z]},
//      or "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                  "anchoredPosition": [x, y], "sizeDelta": [w, h], "z": 0, "rotation": z, "scale": [..]},
//    "components": [{"type": "Rigidbody2D", "enabled": true, ...registered fields...}],
//    "children": [ ...objects... ]}
// or an instance of a template, built in its place:
//   {"template": "Fighters/Bow_M", "name": .., "tag": .., "layer": .., "active": .., "transform"/"rect": ..,
//    "components": [..added..], "children": [..added..],
//    "overrides": {"Body/Head": {"active": false, "components": {"CircleCollider2D": {"radius": 12}}}},
//    "add": {"Body": [ ...objects added as children... ]}}
// Override and "add" paths are relative to the instance root ("" is the root itself); a component
// is named by its registered type ("Type#1" for the second of that type on the object).
// References in field values ({"ref": "Body/Head", "component": "Type"}) are paths from the
// file's root: the template root ("" is the root), or in a scene file a path that starts with a
// root object's name. They resolve after the whole file is built.
//
// Faults in the data (unknown keys or types, bad values, missing references) are logged with the
// file and the place; in strict mode they make the load fail, otherwise they are warnings and the
// value keeps its default. A tree deeper than `kMaxDepth` levels, template instances counted,
// fails the load in every mode.
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class JsonTreeLoader : public LoadContext {
public:
    /// Far beyond any authored tree (a fighter is under 20 levels), well within the stack.
    static constexpr int kMaxDepth = 100;

    explicit JsonTreeLoader(std::string file);

    /// Reads and parses a JSON file; false (logged error) when unreadable or malformed.
    static bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out);

    /// Builds the object `json` describes as the last child of `parent` (an inert object).
    /// `defaultName` names it when the JSON gives no name (a template root takes its file's name).
    /// Null when nothing could be built (logged).
    GameObject* buildObject(const nlohmann::json& json, GameObject* parent, const std::string& defaultName = {});
    /// Reads the registered fields of `object` from `json` (keys in `ignored` are skipped).
    void readFields(const TypeInfo& type, Object* object, const nlohmann::json& json,
                    const std::vector<std::string>& ignored = {});

    /// References by path are looked up from here; `isSceneHolder` when its children are the
    /// roots of a scene file (then "" names nothing).
    void setPathRoot(GameObject* root, bool isSceneHolder = false);
    /// Resolves the references; false when the load must fail (a fatal fault, or any fault in
    /// strict mode).
    bool finish();
    /// A fault that fails the load in every mode (an "extends" base that cannot be loaded).
    void fatal(const std::string& message);
    void setPlace(std::string place) {
        placeObject_ = nullptr;
        place_ = std::move(place);
    }
    int faults() const { return faults_; }

    // LoadContext
    void error(const std::string& message) override;
    void addFixup(std::function<void(LoadContext&)> fixup) override;
    GameObject* resolvePath(const std::string& path) override;
    Object* loadAsset(const std::type_index& type, const std::string& name) override;

private:
    GameObject* buildInstance(const nlohmann::json& json, GameObject* parent, const std::string& defaultName);
    /// Handles the keys an object, an instance root and an override share; false for other keys.
    bool applyProperty(GameObject* go, const std::string& key, const nlohmann::json& value);
    /// "components" and "children" of an object's entry (an unknown key is an error).
    void applyContent(GameObject* go, const std::string& key, const nlohmann::json& value);
    void addComponentFrom(GameObject* go, const nlohmann::json& json);
    void applyOverrides(GameObject* root, const nlohmann::json& overrides);
    void applyComponentOverrides(GameObject* go, const nlohmann::json& components);
    void addChildren(GameObject* root, const nlohmann::json& additions);
    /// Walks a map of paths below `root` to values, naming each entry in the error place as
    /// `label` + path; entries whose path finds no object are reported and skipped.
    void forEachPath(GameObject* root, const nlohmann::json& map, const char* label,
                     const std::function<void(GameObject* target, const nlohmann::json& value)>& fn);
    void readPlacement(GameObject* go, const nlohmann::json& json, bool rect);
    /// Whether `levels` more below `parent` would pass the depth limit (then logged once).
    bool tooDeep(const GameObject* parent, int levels);
    /// Where a fault is: the object being read (its path is spelled out only for a message) and
    /// what of it, ", component X, field \"y\"".
    std::string placeText() const;

    std::string file_;
    const GameObject* placeObject_ = nullptr;
    std::string place_;
    bool toldTooDeep_ = false;
    int faults_ = 0;
    bool fatal_ = false;
    GameObject* pathRoot_ = nullptr;
    bool pathRootIsHolder_ = false;
    struct Fixup {
        Ref<GameObject> object;
        std::string place;
        std::function<void(LoadContext&)> fn;
    };
    std::vector<Fixup> fixups_;
};

/// Names an object gets from its file: the last segment of a resource name.
std::string resourceBaseName(const std::string& name);

} // namespace engine
