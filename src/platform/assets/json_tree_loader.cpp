/*
 * Builds trees of game objects from parsed JSON and fills the registered fields of an object by
 * name. buildObject handles a plain object and hands over to buildInstance when the JSON names a
 * template; both come back to buildObject through applyContent for children. Work given to
 * addFixup waits for finish, which the caller runs last and whose result tells whether to keep
 * what was built. placeObject_ and place_ together hold the current position, which error and
 * fatal put before their messages, so a method that extends them must put the old values back.
 */
#include "platform/assets/json_tree_loader.h"

#include "platform/assets/layers.h"
#include "platform/assets/resources.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/rect_transform.h"
#include "platform/core/transform.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

void renameObject(GameObject* go, const std::string& name) {
    go->setName(name);
    for (int i = 0; i < go->componentCount(); ++i) go->componentAt(i)->setName(name);
}

/// The path of `go` from the loader's scratch parent (left out), joined once.
std::string pathBelowScratch(const GameObject* go) {
    // The walk goes upwards, so the names are gathered leaf first and joined in reverse. It stops
    // at the object without a parent, which is the one left out: for Bar in Hud below the scratch
    // parent it collects Bar, then Hud, and gives "Hud/Bar".
    std::vector<const std::string*> names;
    size_t length = 0;
    for (const GameObject* o = go; o && o->parent(); o = o->parent()) {
        names.push_back(&o->name());
        length += o->name().size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

/// Levels from `go` down to its deepest descendant (1 for a leaf), without recursion.
int heightOf(const GameObject* go) {
    int height = 0;
    std::vector<std::pair<const GameObject*, int>> stack{{go, 1}};
    while (!stack.empty()) {
        auto [o, level] = stack.back();
        stack.pop_back();
        height = std::max(height, level);
        for (int i = 0; i < o->childCount(); ++i) stack.emplace_back(o->child(i), level + 1);
    }
    return height;
}

/// Levels above `go` up to the loader's scratch parent.
int depthOf(const GameObject* go) {
    int depth = 0;
    // The topmost object counts 0 and its direct child 1, which fits heightOf counting a leaf as
    // 1.
    for (const GameObject* o = go; o && o->parent(); o = o->parent()) ++depth;
    return depth;
}

const std::vector<std::string> kObjectKeys = {"name",      "tag",  "layer",      "active",
                                              "transform", "rect", "components", "children"};
const std::vector<std::string> kInstanceKeys = {
    "template", "name", "tag", "layer", "active", "transform", "rect", "components", "children", "overrides", "add"};
const std::vector<std::string> kOverrideKeys = {"name", "tag", "layer", "active", "transform", "rect", "components"};
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};
const std::vector<std::string> kRectKeys = {"anchorMin", "anchorMax", "pivot",    "anchoredPosition",
                                            "sizeDelta", "z",         "rotation", "scale"};

} // namespace

std::string resourceBaseName(const std::string& name) {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

JsonTreeLoader::JsonTreeLoader(std::string file) : file_(std::move(file)) {}

bool JsonTreeLoader::readJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Could not open " + file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = nlohmann::json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        // Parse again only to say where: the non-throwing parse gives no position.
        std::string where;
        try {
            nlohmann::json again = nlohmann::json::parse(text.str());
            (void)again;
        } catch (const nlohmann::json::parse_error& e) {
            where = std::string(": ") + e.what();
        } catch (...) {
        }
        Log::error("Malformed JSON in " + file.string() + where);
        out = nullptr;
        return false;
    }
    return true;
}

// Each piece of place_ starts with a comma and a space so that it can follow the object's path, as
// in: object 'Hud/Bar', rect, field "z". Without an object the leading separator is cut off.
std::string JsonTreeLoader::placeText() const {
    if (!placeObject_) return place_.starts_with(", ") ? place_.substr(2) : place_;
    return "object '" + pathBelowScratch(placeObject_) + "'" + place_;
}

// A fault is counted but does not end the load: callers go on with the next key or object, so one
// run can report many faults. Strict mode logs it as an error and makes finish fail.
void JsonTreeLoader::error(const std::string& message) {
    ++faults_;
    std::string place = placeText();
    std::string text = file_ + (place.empty() ? "" : ": " + place) + ": " + message;
    if (Resources::strict()) Log::error(text);
    else Log::warning(text);
}

// Unlike error, this makes finish fail outside strict mode too. Callers must still return by
// themselves, since nothing is thrown.
void JsonTreeLoader::fatal(const std::string& message) {
    ++faults_;
    fatal_ = true;
    std::string place = placeText();
    Log::error(file_ + (place.empty() ? "" : ": " + place) + ": " + message);
}

// `levels` is the height of what is about to be added below `parent`. With the parent at depth 3
// and a template 2 levels high, the deepest object would lie at depth 5, which must not exceed
// kMaxDepth. The message is given once per loader, as many siblings may cross the limit, but the
// result is true each time.
bool JsonTreeLoader::tooDeep(const GameObject* parent, int levels) {
    if (depthOf(parent) + levels <= kMaxDepth) return false;
    if (!toldTooDeep_) {
        toldTooDeep_ = true;
        fatal("objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }
    fatal_ = true;
    return true;
}

// The current object and place are stored with the fixup, because by the time finish runs it both
// have moved on and a fault would otherwise name the wrong spot.
void JsonTreeLoader::addFixup(std::function<void(LoadContext&)> fixup) {
    fixups_.push_back({Ref<GameObject>(const_cast<GameObject*>(placeObject_)), place_, std::move(fixup)});
}

void JsonTreeLoader::setPathRoot(GameObject* root, bool isSceneHolder) {
    pathRoot_ = root;
    pathRootIsHolder_ = isSceneHolder;
}

// Gives null as long as no root is set. With a holder as root an empty path is refused before the
// lookup, so a reference cannot end up at the holder itself.
GameObject* JsonTreeLoader::resolvePath(const std::string& path) {
    if (!pathRoot_) return nullptr;
    if (path.empty() && pathRootIsHolder_) return nullptr;
    return pathRoot_->findChild(path);
}

Object* JsonTreeLoader::loadAsset(const std::type_index& type, const std::string& name) {
    if (Object* asset = Resources::loadAny(type, name)) return asset;
    // A component field naming a template ({"asset": "Projectiles/Arrow"} for a RectTransform)
    // takes that component of the template's root.
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info || !info->isComponent()) return nullptr;
    GameObject* root = Resources::load<GameObject>(name).get();
    if (!root) return nullptr;
    // Components are tried in order, and the first one that is of the wanted type or derived from
    // it is returned. It is the template's own component, not a copy, so whoever changes it
    // through the field changes the template.
    for (int i = 0; i < root->componentCount(); ++i) {
        Component* c = root->componentAt(i);
        if (c->typeInfo() && c->typeInfo()->isA(*info)) return c;
    }
    return nullptr;
}

bool JsonTreeLoader::finish() {
    // Fixups may add none of their own, but take the list first in case one does.
    auto fixups = std::move(fixups_);
    fixups_.clear();
    for (auto& fixup : fixups) {
        placeObject_ = fixup.object.get();
        place_ = fixup.place;
        fixup.fn(*this);
    }
    placeObject_ = nullptr;
    place_.clear();
    if (fatal_) return false;
    // Outside strict mode ordinary faults leave the result true, and the caller gets what could be
    // read.
    return !(Resources::strict() && faults_ > 0);
}

// The JSON's keys drive the loop, so a field that is not given keeps the value it has; component
// overrides rely on this to change single fields. `object` must be of the class `type` describes
// or derived from it.
void JsonTreeLoader::readFields(const TypeInfo& type, Object* object, const nlohmann::json& json,
                                const std::vector<std::string>& ignored) {
    if (!json.is_object()) {
        error("fields of " + type.name() + " must be a JSON object");
        return;
    }
    std::string outer = place_;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (contains(ignored, key)) continue;
        const TypeInfo* declaring = nullptr;
        const FieldInfo* field = type.findField(key, &declaring);
        if (!field) {
            error("unknown field \"" + key + "\" of " + type.name());
            continue;
        }
        // The field may be declared in a base class, whose part of the object can lie at another
        // address, so its reader gets the pointer cast to that class.
        void* owner = declaring->cast(object);
        if (!owner) continue;
        place_ = outer + ", field \"" + key + "\"";
        field->read(owner, it.value(), *this);
        place_ = outer;
    }
}

void JsonTreeLoader::readPlacement(GameObject* go, const nlohmann::json& json, bool rect) {
    if (!json.is_object()) {
        error(std::string(rect ? "\"rect\"" : "\"transform\"") + " must be a JSON object");
        return;
    }
    RectTransform* rt = go->rectTransform();
    if (rect && !rt) {
        error("\"rect\" given for an object without a rect transform");
        return;
    }
    if (!rect && rt) {
        error("\"transform\" given for an object with a rect transform; use \"rect\"");
        return;
    }
    const auto& allowed = rect ? kRectKeys : kTransformKeys;
    // Only the allowed keys are copied and passed on, so other registered fields of the class
    // cannot be set through this block, and an unknown key is reported here once, not again by
    // readFields.
    nlohmann::json known = nlohmann::json::object();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (contains(allowed, it.key())) known[it.key()] = it.value();
        else error("unknown key \"" + it.key() + "\" in \"" + (rect ? "rect" : "transform") + "\"");
    }
    const TypeInfo& info = rect ? TypeRegistry::instance().ensure<RectTransform>()
                                : TypeRegistry::instance().ensure<Transform>();
    std::string outer = place_;
    place_ = outer + (rect ? ", rect" : ", transform");
    readFields(info, go->transform(), known);
    place_ = outer;
}

// The result tells whether the key belongs here, not whether its value was good. A bad value is
// reported and still gives true, so callers do not add an unknown key message for it.
bool JsonTreeLoader::applyProperty(GameObject* go, const std::string& key, const nlohmann::json& value) {
    if (key == "name") {
        if (value.is_string()) renameObject(go, value.get<std::string>());
        else error("\"name\" must be a text");
    } else if (key == "tag") {
        if (value.is_string()) go->setTag(value.get<std::string>());
        else error("\"tag\" must be a text");
    } else if (key == "layer") {
        // The range is checked as long long before narrowing: with a 32-bit int, 4294967297 would
        // come out as 1 and pass for a layer.
        if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() < Layers::kCount) {
            go->setLayer(static_cast<int>(value.get<long long>()));
        } else if (value.is_string()) {
            int layer = Layers::nameToLayer(value.get<std::string>());
            if (layer >= 0) go->setLayer(layer);
            else error("unknown layer \"" + value.get<std::string>() + "\"");
        } else {
            error("\"layer\" must be 0..31 or a layer name");
        }
    } else if (key == "active") {
        if (value.is_boolean()) go->setActive(value.get<bool>());
        else error("\"active\" must be true or false");
    } else if (key == "transform" || key == "rect") {
        readPlacement(go, value, key == "rect");
    } else {
        return false;
    }
    return true;
}

void JsonTreeLoader::addComponentFrom(GameObject* go, const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        error("a component must be an object with a \"type\"");
        return;
    }
    std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type || !type->isComponent()) {
        error("unknown component type \"" + typeName + "\"");
        return;
    }
    // An object gets its transform when it is created, so a transform type is refused here and its
    // values go through readPlacement.
    if (type->isA(TypeRegistry::instance().ensure<Transform>())) {
        error("a " + typeName + " is given with \"transform\" or \"rect\", not as a component");
        return;
    }
    if (!type->canCreate()) {
        error("component type \"" + typeName + "\" cannot be created (abstract)");
        return;
    }
    Component* c = go->addComponent(*type);
    if (!c) {
        error("component \"" + typeName + "\" could not be added");
        return;
    }
    std::string outer = place_;
    place_ = outer + ", component " + typeName;
    if (json.contains("enabled")) {
        if (json["enabled"].is_boolean()) c->setEnabled(json["enabled"].get<bool>());
        else error("\"enabled\" must be true or false");
    }
    readFields(*type, c, json, {"type", "enabled"});
    place_ = outer;
}

GameObject* JsonTreeLoader::buildObject(const nlohmann::json& json, GameObject* parent,
                                        const std::string& defaultName) {
    if (!parent || !parent->isTemplate()) {
        fatal("objects are built under an inert parent");
        return nullptr;
    }
    if (!json.is_object()) {
        error("an object must be a JSON object");
        return nullptr;
    }
    if (tooDeep(parent, 1)) return nullptr;
    if (json.contains("template")) return buildInstance(json, parent, defaultName);

    std::string name = defaultName.empty() ? "GameObject" : defaultName;
    if (json.contains("name") && json["name"].is_string()) name = json["name"].get<std::string>();
    if (json.contains("transform") && json.contains("rect"))
        error("object '" + name + "' has both \"transform\" and \"rect\"");
    // The presence of "rect" alone decides the kind of transform, so when both keys are given the
    // rect applies and readPlacement refuses the "transform".
    GameObject* go = GameObject::create(name, parent, json.contains("rect"));
    const GameObject* outerObject = placeObject_;
    // A nested object starts with an empty place and its own path. The outer pair is kept in
    // locals and put back at the end, so the parent's later messages name the parent again.
    std::string outer = std::exchange(place_, std::string());
    placeObject_ = go;
    // nlohmann::json keeps object keys sorted by name, so the order in the file does not count:
    // "children" are built before "components" are added.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" && it->is_string()) continue;
        if (applyProperty(go, key, it.value())) continue;
        applyContent(go, key, it.value());
    }
    placeObject_ = outerObject;
    place_ = std::move(outer);
    return go;
}

void JsonTreeLoader::applyContent(GameObject* go, const std::string& key, const nlohmann::json& value) {
    if (key == "components") {
        if (!value.is_array()) error("\"components\" must be a list");
        else
            for (const auto& c : value) addComponentFrom(go, c);
    } else if (key == "children") {
        if (!value.is_array()) error("\"children\" must be a list");
        else
            for (const auto& child : value) buildObject(child, go);
    } else {
        error("unknown key \"" + key + "\"");
    }
}

GameObject* JsonTreeLoader::buildInstance(const nlohmann::json& json, GameObject* parent,
                                          const std::string& defaultName) {
    const nlohmann::json& t = json["template"];
    std::string templateName = t.is_string() ? t.get<std::string>() : std::string();
    GameObject* go = nullptr;
    if (templateName.empty()) {
        error("\"template\" must name a template");
    } else if (GameObject* source = Resources::load<GameObject>(templateName).get()) {
        if (tooDeep(parent, heightOf(source))) return nullptr;
        go = instantiate(source, parent);
        // This name is only the start: a "name" key in the JSON replaces it in the loop below.
        if (go) renameObject(go, defaultName.empty() ? source->name() : defaultName);
    } else {
        error("template \"" + templateName + "\" could not be loaded");
    }
    if (!go) {
        // Keep the place in the tree so children and references around it still resolve.
        go = GameObject::create(
            defaultName.empty() ? resourceBaseName(templateName.empty() ? "GameObject" : templateName) : defaultName,
            parent, json.contains("rect"));
    }
    const GameObject* outerObject = placeObject_;
    std::string outer = std::exchange(place_, std::string());
    placeObject_ = go;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == "template" || key == "overrides" || key == "add") continue;
        if (applyProperty(go, key, it.value())) continue;
        applyContent(go, key, it.value());
    }
    // Added objects first, so overrides may reach into them too.
    if (json.contains("add")) addChildren(go, json["add"]);
    if (json.contains("overrides")) applyOverrides(go, json["overrides"]);
    placeObject_ = outerObject;
    place_ = std::move(outer);
    return go;
}

// An unknown path is reported and the others are still handled. Sorted keys put "Hud" before
// "Hud/Bar", so an object added at a parent path is already there when a deeper path looks for it.
void JsonTreeLoader::forEachPath(GameObject* root, const nlohmann::json& map, const char* label,
                                 const std::function<void(GameObject*, const nlohmann::json&)>& fn) {
    std::string outer = place_;
    for (auto it = map.begin(); it != map.end(); ++it) {
        GameObject* target = root->findChild(it.key());
        place_ = outer + label + "\"" + it.key() + "\"";
        if (!target) error("no object at this path");
        else fn(target, it.value());
    }
    place_ = outer;
}

void JsonTreeLoader::addChildren(GameObject* root, const nlohmann::json& additions) {
    if (!additions.is_object()) {
        error("\"add\" must map paths to lists of objects");
        return;
    }
    forEachPath(root, additions, ", add at ", [this](GameObject* target, const nlohmann::json& list) {
        if (!list.is_array()) {
            error("expected a list of objects");
            return;
        }
        for (const auto& child : list) buildObject(child, target);
    });
}

void JsonTreeLoader::applyOverrides(GameObject* root, const nlohmann::json& overrides) {
    if (!overrides.is_object()) {
        error("\"overrides\" must map paths to properties");
        return;
    }
    forEachPath(root, overrides, ", override of ", [this](GameObject* target, const nlohmann::json& props) {
        if (!props.is_object()) {
            error("expected an object of properties");
            return;
        }
        for (auto p = props.begin(); p != props.end(); ++p) {
            // Here "components" is a map from type names to fields, unlike the list in a plain
            // object, so it is taken out before applyProperty, which does not know the key.
            if (p.key() == "components") applyComponentOverrides(target, p.value());
            else if (!applyProperty(target, p.key(), p.value())) error("unknown key \"" + p.key() + "\"");
        }
    });
}

// A key may end in # and a zero-based index: "Light#1" is cut to "Light" with index 1. The search
// counts only components of that type or derived from it, so the first match compares 0 with 1 and
// is passed over, and the second is taken. Without # the first match is used.
void JsonTreeLoader::applyComponentOverrides(GameObject* go, const nlohmann::json& components) {
    if (!components.is_object()) {
        error("\"components\" of an override must map type names to fields");
        return;
    }
    std::string outer = place_;
    for (auto it = components.begin(); it != components.end(); ++it) {
        std::string typeName = it.key();
        int index = 0;
        if (auto hash = typeName.find('#'); hash != std::string::npos) {
            std::string number = typeName.substr(hash + 1);
            typeName.resize(hash);
            // At most three digits keep std::stoi within range, and the unsigned char is needed
            // because std::isdigit is undefined for most negative values.
            if (number.empty() || number.size() > 3 ||
                !std::all_of(number.begin(), number.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; })) {
                error("bad component index in \"" + it.key() + "\"");
                continue;
            }
            index = std::stoi(number);
        }
        place_ = outer + ", component " + it.key();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->isComponent()) {
            error("unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* found = nullptr;
        int seen = 0;
        for (int i = 0; i < go->componentCount() && !found; ++i) {
            Component* c = go->componentAt(i);
            if (c->typeInfo() && c->typeInfo()->isA(*type) && seen++ == index) found = c;
        }
        if (!found) {
            error("the object has no such component");
            continue;
        }
        if (it->is_object() && it->contains("enabled")) {
            const auto& e = (*it)["enabled"];
            if (e.is_boolean()) found->setEnabled(e.get<bool>());
            else error("\"enabled\" must be true or false");
        }
        // The found component's own type is used, not the one named in the key, so fields of a
        // derived class can be set through the name of its base.
        readFields(*found->typeInfo(), found, it.value(), {"enabled"});
    }
    place_ = outer;
}

} // namespace engine
