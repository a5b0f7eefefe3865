#include "platform/assets/resources.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace engine {
namespace {

struct LoaderEntry {
    std::type_index type;
    std::vector<std::string> extensions;
    Resources::Loader load;
    std::function<bool(Object*)> isA;
};

/// Loads under way at once: far beyond any authored chain of bases and instances.
constexpr size_t kMaxNestedLoads = 32;

struct State {
    std::vector<LoaderEntry> loaders;
    // Keyed by (name, class the asset was loaded or added as): a name can stand for several
    // assets at once (Arrow.json is both a template and a text file).
    struct Cached {
        std::type_index type;
        std::unique_ptr<Object> asset;
    };
    std::map<std::string, std::vector<Cached>> cache;
    // Loads under way, to refuse a chain of files that leads back to itself.
    std::set<std::pair<std::string, std::type_index>> loading;
    // Files a loader could not make anything of: a broken image must not be decoded (and
    // logged) again at every use. Forgotten with the cache, when an asset is added (a file may
    // have failed for want of it) and when strictness changes.
    std::set<std::pair<std::string, std::type_index>> failed;
    bool strict = false;
};

State& state() {
    static State s;
    return s;
}

const std::type_index kObject(typeid(Object));
const std::type_index kGameObject(typeid(GameObject));

const std::function<bool(Object*)>* loaderTest(std::type_index type);

/// Whether a loader of class `product` may make an object of class `wanted`: either derives
/// from the other. Decided once per pair: through the registry's bases, or by testing a fresh
/// instance of `wanted` against the loader's class (game data types need not declare their base).
/// Unregistered classes are tried; the product is checked anyway.
bool related(std::type_index product, std::type_index wanted) {
    if (product == wanted || wanted == kObject) return true;
    // GameObject is final, so a template loader serves GameObject (and Object) only.
    if (product == kGameObject || wanted == kGameObject) return false;
    static std::map<std::pair<std::type_index, std::type_index>, bool> memo;
    auto key = std::make_pair(product, wanted);
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    const TypeRegistry& reg = TypeRegistry::instance();
    const TypeInfo* p = reg.find(product);
    const TypeInfo* w = reg.find(wanted);
    bool result = true;
    if (p && w) {
        result = p->isA(*w) || w->isA(*p);
        if (!result && w->canCreate() && !w->isComponent()) {
            if (const auto* test = loaderTest(product)) {
                std::unique_ptr<Object> probe = w->create();
                result = probe && (*test)(probe.get());
            }
        }
    }
    memo[key] = result;
    return result;
}

/// Whether `object` is of class `wanted` (or derives from it).
bool matches(std::type_index wanted, Object* object) {
    if (!object) return false;
    if (wanted == kObject || std::type_index(typeid(*object)) == wanted) return true;
    for (const LoaderEntry& l : state().loaders)
        if (l.type == wanted) return l.isA(object);
    if (const TypeInfo* info = TypeRegistry::instance().find(wanted)) return info->cast(object) != nullptr;
    return false;
}

const std::function<bool(Object*)>* loaderTest(std::type_index type) {
    for (const LoaderEntry& l : state().loaders)
        if (l.type == type) return &l.isA;
    return nullptr;
}

Object* cachedExactly(std::type_index type, const std::string& name) {
    auto it = state().cache.find(name);
    if (it == state().cache.end()) return nullptr;
    for (const auto& c : it->second)
        if (c.type == type) return c.asset.get();
    return nullptr;
}

Object* findCached(std::type_index wanted, const std::string& name) {
    if (Object* exact = cachedExactly(wanted, name)) return exact;
    auto it = state().cache.find(name);
    if (it == state().cache.end()) return nullptr;
    for (const auto& c : it->second)
        if (matches(wanted, c.asset.get())) return c.asset.get();
    return nullptr;
}

void store(std::type_index type, const std::string& name, std::unique_ptr<Object> asset) {
    auto& list = state().cache[name];
    for (auto& c : list)
        if (c.type == type) {
            std::swap(c.asset, asset); // the old one goes when `asset` leaves scope
            return;
        }
    list.push_back(State::Cached{type, std::move(asset)});
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

/// Runs one loader on one file, caching what it makes. Null when the file is not of this
/// loader's kind, is broken (logged by the loader), or leads back to a load under way.
Object* runLoader(const LoaderEntry& loader, const std::string& name, const std::filesystem::path& file) {
    State& s = state();
    auto key = std::make_pair(name, loader.type);
    if (Object* cached = cachedExactly(loader.type, name)) return cached;
    if (s.failed.count(key)) return nullptr;
    if (s.loading.count(key)) {
        Log::error("Resource '" + name + "' refers back to itself (" + file.string() + ")");
        return nullptr;
    }
    if (s.loading.size() >= kMaxNestedLoads) {
        // A chain of files each naming the next would otherwise run the stack out.
        Log::error("Resource '" + name + "' is loaded from a chain of more than " + std::to_string(kMaxNestedLoads) +
                   " files (" + file.string() + ")");
        return nullptr;
    }
    s.loading.insert(key);
    std::unique_ptr<Object> made;
    try {
        made = loader.load(LoadRequest{name, file});
    } catch (const std::exception& e) {
        Log::error("Loading resource '" + name + "' from " + file.string() + " failed: " + e.what());
        made.reset();
    } catch (...) {
        Log::error("Loading resource '" + name + "' from " + file.string() + " failed");
        made.reset();
    }
    s.loading.erase(key);
    if (!made) {
        s.failed.insert(key);
        return nullptr;
    }
    if (made->name().empty()) {
        auto slash = name.rfind('/');
        made->setName(slash == std::string::npos ? name : name.substr(slash + 1));
    }
    Object* raw = made.get();
    store(loader.type, name, std::move(made));
    return raw;
}

/// The loaders to try for `wanted`, those registered for exactly that class first.
std::vector<const LoaderEntry*> candidates(std::type_index wanted) {
    std::vector<const LoaderEntry*> out;
    for (const LoaderEntry& l : state().loaders)
        if (l.type == wanted) out.push_back(&l);
    for (const LoaderEntry& l : state().loaders)
        if (l.type != wanted && related(l.type, wanted)) out.push_back(&l);
    return out;
}

bool hasExtension(const LoaderEntry& loader, const std::string& fileName, std::string& stem) {
    for (const std::string& ext : loader.extensions) {
        if (fileName.size() > ext.size() && fileName.compare(fileName.size() - ext.size(), ext.size(), ext) == 0) {
            stem = fileName.substr(0, fileName.size() - ext.size());
            return true;
        }
    }
    return false;
}

} // namespace

void Resources::registerLoader(std::type_index type, std::vector<std::string> extensions, Loader loader,
                               std::function<bool(Object*)> isA) {
    state().loaders.push_back(LoaderEntry{type, std::move(extensions), std::move(loader), std::move(isA)});
}

bool Resources::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // A parent step anywhere would leave the resources folder.
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start,
                                            slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path Resources::root() { return Application::assetsDirectory() / "resources"; }

Object* Resources::loadAny(std::type_index type, std::string_view nameView) {
    std::string name(nameView);
    if (!isSafeName(name)) {
        Log::error("Resource name '" + name + "' is not allowed (empty, absolute, \"..\" or a backslash)");
        return nullptr;
    }
    if (Object* cached = findCached(type, name)) return cached;
    std::filesystem::path base = root();
    for (const LoaderEntry* loader : candidates(type)) {
        for (const std::string& ext : loader->extensions) {
            std::filesystem::path file = base / (name + ext);
            if (!fileExists(file)) continue;
            Object* made = runLoader(*loader, name, file);
            if (matches(type, made)) return made;
        }
    }
    return nullptr;
}

std::vector<Object*> Resources::loadAllAny(std::type_index type, std::string_view folderView) {
    std::vector<Object*> out;
    std::string folder(folderView);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && !isSafeName(folder)) {
        Log::error("Resource folder '" + folder + "' is not allowed (absolute, \"..\" or a backslash)");
        return out;
    }
    std::filesystem::path dir = folder.empty() ? root() : root() / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code fe;
        if (entry.is_regular_file(fe)) files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    auto loaders = candidates(type);
    for (const std::string& fileName : files) {
        for (const LoaderEntry* loader : loaders) {
            std::string stem;
            if (!hasExtension(*loader, fileName, stem)) continue;
            std::string name = folder.empty() ? stem : folder + "/" + stem;
            Object* made = findCached(type, name);
            if (!made) made = runLoader(*loader, name, dir / fileName);
            if (matches(type, made)) {
                out.push_back(made);
                break;
            }
        }
    }
    return out;
}

Object* Resources::add(std::type_index type, const std::string& name, std::unique_ptr<Object> asset) {
    if (!asset) return nullptr;
    if (asset->name().empty()) asset->setName(name);
    Object* raw = asset.get();
    store(type, name, std::move(asset));
    state().failed.clear(); // what failed for want of this asset may load now
    return raw;
}

void Resources::clearCache() {
    // Taken out first: destroying an asset must not find a half-cleared map.
    auto old = std::move(state().cache);
    state().cache.clear();
    state().failed.clear();
    old.clear();
}

void Resources::setStrict(bool strict) {
    if (state().strict != strict) state().failed.clear(); // faults weigh differently now
    state().strict = strict;
}
bool Resources::strict() { return state().strict; }

std::unique_ptr<GameObject> Resources::detachFromTemplate(GameObject* child) {
    if (!child || !child->parent_ || !child->isTemplate()) return nullptr;
    auto& siblings = child->parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        owned->parent_ = nullptr;
        owned->refreshActiveInHierarchy();
        return owned;
    }
    return nullptr;
}

} // namespace engine
