#pragma once
// Field traits: how one member type reads from JSON, writes to JSON and copies during a clone.
// Specialise `FieldTraits<T>` next to a type to make it a field type; the type registry builds
// every registered field from these (records with a `reflect` of their own are in
// type_registry.h, which needs the registry itself).
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

/// What field readers need from the loader: reference resolution after the tree is built, asset
/// lookups by name, and error reporting with the place of the field.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Reports a bad value; the field keeps its default.
    virtual void error(const std::string& message) = 0;
    /// Runs after every object of the file exists (references by path resolve then).
    virtual void addFixup(std::function<void(LoadContext&)> fixup) = 0;
    /// The object at a path relative to the file's root ("" is the root itself); null if none.
    virtual GameObject* resolvePath(const std::string& path) = 0;
    /// An asset by its resource name, of the given class (or one derived from it).
    virtual Object* loadAsset(const std::type_index& type, const std::string& name) = 0;
};

/// Cloning: maps every object of the source subtree to its clone.
class CloneContext {
public:
    std::unordered_map<const Object*, Object*> map;
    /// The clone of `source` when it lies inside the cloned subtree, else `source` itself.
    Object* remap(const Object* source) const {
        if (!source) return nullptr;
        auto it = map.find(source);
        return it != map.end() ? it->second : const_cast<Object*>(source);
    }
};

template <class T, class = void>
struct FieldTraits; // no default: a field of an unsupported type fails to compile

namespace detail {
nlohmann::json floatToJson(double value);
/// Accepts numbers and the texts "NaN", "Infinity", "-Infinity".
bool floatFromJson(const nlohmann::json& value, double& out);
} // namespace detail

template <>
struct FieldTraits<bool> {
    static void read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<long long>() != 0;
        else ctx.error("expected true or false");
    }
    static nlohmann::json write(const bool& v) { return v; }
    static void copy(bool& d, const bool& s, const CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            long long x = j.is_number_unsigned() ? static_cast<long long>(j.get<unsigned long long>())
                                                 : j.get<long long>();
            if (x < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (x > 0 &&
                 static_cast<unsigned long long>(x) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
                ctx.error("integer out of range");
                return;
            }
            v = static_cast<T>(x);
        } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
            v = static_cast<T>(j.get<double>());
        } else if (j.is_boolean()) {
            v = j.get<bool>() ? 1 : 0;
        } else {
            ctx.error("expected an integer");
        }
    }
    static nlohmann::json write(const T& v) { return v; }
    static void copy(T& d, const T& s, const CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& v, const nlohmann::json& j, LoadContext& ctx) {
        double d;
        if (detail::floatFromJson(j, d)) v = static_cast<T>(d);
        else ctx.error("expected a number");
    }
    static nlohmann::json write(const T& v) { return detail::floatToJson(static_cast<double>(v)); }
    static void copy(T& d, const T& s, const CloneContext&) { d = s; }
};

/// Enumerations read as their integer value.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_number_integer()) v = static_cast<T>(j.get<long long>());
        else ctx.error("expected an enumeration value (integer)");
    }
    static nlohmann::json write(const T& v) { return static_cast<long long>(v); }
    static void copy(T& d, const T& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else ctx.error("expected a text");
    }
    static nlohmann::json write(const std::string& v) { return v; }
    static void copy(std::string& d, const std::string& s, const CloneContext&) { d = s; }
};

namespace detail {
template <int N>
bool readFloats(const nlohmann::json& j, float* out, const char* const* keys) {
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > static_cast<size_t>(N)) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            double d;
            if (!floatFromJson(j[i], d)) return false;
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < N; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            double d;
            if (!floatFromJson(*it, d)) return false;
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    return false;
}
} // namespace detail

/// Vectors read as [x, y(, z(, w))] or {"x":..,"y":..}; missing trailing values keep the default.
template <glm::length_t L>
struct FieldTraits<glm::vec<L, float, glm::defaultp>> {
    using V = glm::vec<L, float, glm::defaultp>;
    static void read(V& v, const nlohmann::json& j, LoadContext& ctx) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        float f[4] = {0, 0, 0, 0};
        for (int i = 0; i < L; ++i) f[i] = v[i];
        if (!detail::readFloats<L>(j, f, keys)) {
            ctx.error("expected a vector");
            return;
        }
        for (int i = 0; i < L; ++i) v[i] = f[i];
    }
    static nlohmann::json write(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < L; ++i) a.push_back(detail::floatToJson(v[i]));
        return a;
    }
    static void copy(V& d, const V& s, const CloneContext&) { d = s; }
};

/// Rotations read as a z angle in degrees (a number), [x, y, z] Euler degrees, or {"x","y","z","w"}.
template <>
struct FieldTraits<Quat> {
    static void read(Quat& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const Quat& v) { return nlohmann::json::array({v.x, v.y, v.z, v.w}); }
    static void copy(Quat& d, const Quat& s, const CloneContext&) { d = s; }
};

/// Colours read as "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] or {"r","g","b","a"}.
template <>
struct FieldTraits<Color> {
    static void read(Color& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const Color& v) { return nlohmann::json::array({v.r, v.g, v.b, v.a}); }
    static void copy(Color& d, const Color& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Rect> {
    static void read(Rect& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const Rect& v) { return nlohmann::json::array({v.x, v.y, v.width, v.height}); }
    static void copy(Rect& d, const Rect& s, const CloneContext&) { d = s; }
};

namespace detail {
void assignRefFromPath(LoadContext& ctx, const std::string& path, const std::string& component, std::type_index wanted,
                       bool wantsGameObject, bool wantsComponent, const std::function<void(Object*)>& assign);
} // namespace detail

/// References: {"ref": "Body/Head"} (an object of the same file, or {"ref": "...", "component":
/// "Rigidbody2D"}), {"asset": "shoot"} (a resource by name), or null.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static void read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
            Object* asset = ctx.loadAsset(std::type_index(typeid(T)), j["asset"].get<std::string>());
            T* typed = dynamic_cast<T*>(asset);
            if (!typed) ctx.error("asset not found: " + j["asset"].get<std::string>());
            else v = Ref<T>(typed);
            return;
        }
        if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            std::string path = j["ref"].get<std::string>();
            std::string component = j.contains("component") && j["component"].is_string()
                                        ? j["component"].get<std::string>()
                                        : std::string();
            Ref<T>* target = &v;
            constexpr bool isGameObject = std::is_same_v<T, GameObject>;
            constexpr bool isComponent = !isGameObject && !std::is_same_v<T, Object>;
            ctx.addFixup([target, path, component](LoadContext& c) {
                detail::assignRefFromPath(c, path, component, std::type_index(typeid(T)), isGameObject, isComponent,
                                          [target](Object* o) { *target = Ref<T>(dynamic_cast<T*>(o)); });
            });
            return;
        }
        ctx.error("expected {\"ref\": path}, {\"asset\": name} or null");
    }
    static nlohmann::json write(const Ref<T>& v) {
        if (!v) return nullptr;
        return nlohmann::json{{"name", v->name()}};
    }
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneContext& ctx) {
        if (!s) {
            d = s; // keeps "set but destroyed"
            return;
        }
        Object* mapped = ctx.remap(static_cast<const Object*>(s.get()));
        d = Ref<T>(dynamic_cast<T*>(mapped));
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static void read(std::vector<E>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_array()) {
            ctx.error("expected a list");
            return;
        }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<E>::read(v[i], j[i], ctx);
    }
    static nlohmann::json write(const std::vector<E>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const E& e : v) a.push_back(FieldTraits<E>::write(e));
        return a;
    }
    static void copy(std::vector<E>& d, const std::vector<E>& s, const CloneContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<E>::copy(d[i], s[i], ctx);
    }
};

} // namespace engine
