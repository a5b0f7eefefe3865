#pragma once
// Assets loaded by name from assets/resources/, without extension: templates (object trees),
// sprites, sprite folders, audio clips, animation clips, animator controllers, physics
// materials, text files and data assets. Names may hold spaces and slashes but never "..", an
// absolute path or a backslash (refused with a logged error); a missing name gives nothing.
// Loaded assets are cached and shared for the run; so is a failure: a file that could not be
// loaded (logged once) gives nothing without being read again, until an asset is added or
// strict loading is switched.
//
// Each engine area registers a loader for its asset class at start-up:
//   Resources::registerLoader<AudioClip>({".wav", ".ogg"}, [](const LoadRequest& r) { ... });
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// A text file (".txt", ".json", ".xml", ".csv") loaded whole.
class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    std::vector<unsigned char> bytes() const { return {text_.begin(), text_.end()}; }

private:
    std::string text_;
};

/// What a loader is given: the resource name and the file that matched one of its extensions.
struct LoadRequest {
    std::string name;
    std::filesystem::path file;
};

class Resources {
public:
    using Loader = std::function<std::unique_ptr<Object>(const LoadRequest&)>;

    /// Registers how assets of class `T` (and of classes that ask for a base of T) are read.
    template <class T>
    static void registerLoader(std::vector<std::string> extensions, Loader loader) {
        registerLoader(std::type_index(typeid(T)), std::move(extensions), std::move(loader),
                       [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
    }
    static void registerLoader(std::type_index type, std::vector<std::string> extensions, Loader loader,
                               std::function<bool(Object*)> isA);

    /// The asset of class `T` named `name`; empty (logged when the name is unsafe) if none.
    template <class T>
    static Ref<T> load(std::string_view name) {
        return Ref<T>(dynamic_cast<T*>(loadAny(std::type_index(typeid(T)), name)));
    }
    /// Every asset of class `T` directly in the folder `folder` (a sprite folder), by name order.
    template <class T>
    static std::vector<Ref<T>> loadAll(std::string_view folder) {
        std::vector<Ref<T>> out;
        for (Object* o : loadAllAny(std::type_index(typeid(T)), folder))
            if (auto* t = dynamic_cast<T*>(o)) out.emplace_back(t);
        return out;
    }
    static Object* loadAny(std::type_index type, std::string_view name);
    static std::vector<Object*> loadAllAny(std::type_index type, std::string_view folder);

    /// Adds an asset made in code under a name (tests, generated assets); it is shared as if loaded.
    static Object* add(std::type_index type, const std::string& name, std::unique_ptr<Object> asset);
    template <class T>
    static T* add(const std::string& name, std::unique_ptr<T> asset) {
        return static_cast<T*>(add(std::type_index(typeid(T)), name, std::unique_ptr<Object>(asset.release())));
    }

    /// True for a name that may be looked up (no "..", no absolute path, no backslash).
    static bool isSafeName(std::string_view name);
    /// assets/resources/ by default.
    static std::filesystem::path root();
    /// Forgets every cached asset and every failed load (tests; the game keeps them for the run).
    static void clearCache();

    /// In strict mode (tests) an authored-data fault (unknown key, unknown component type, bad
    /// value, missing reference) makes the load fail with a logged error; otherwise (the game,
    /// the default) it is a logged warning and the value keeps its default.
    static void setStrict(bool strict);
    static bool strict();

    /// Takes `child` out of its parent in an inert tree and hands it back as a parentless inert
    /// root. Loaders build trees under a scratch parent and lift them out with this.
    static std::unique_ptr<GameObject> detachFromTemplate(GameObject* child);
};

} // namespace engine
