#include "platform/core/type_registry.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>

namespace engine {

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    out.reserve(types_.size());
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop template arguments, then namespaces.
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

const FieldInfo* TypeInfo::findField(std::string_view name, const TypeInfo** declaringType) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const FieldInfo& f : t->fields_) {
            if (f.name == name) {
                if (declaringType) *declaringType = t;
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view name, const TypeInfo** declaringType) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const MethodInfo& m : t->methods_) {
            if (m.name == name) {
                if (declaringType) *declaringType = t;
                return &m;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

void TypeInfo::readFields(Object* object, const nlohmann::json& json, LoadContext& ctx,
                          const std::vector<std::string>& ignoredKeys) const {
    if (!json.is_object()) {
        ctx.error("fields of " + name_ + " must be a JSON object");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        bool ignored = false;
        for (const auto& k : ignoredKeys) ignored = ignored || k == key;
        if (ignored) continue;
        const TypeInfo* declaring = nullptr;
        const FieldInfo* f = findField(key, &declaring);
        if (!f) {
            ctx.error("unknown field \"" + key + "\" of " + name_);
            continue;
        }
        void* owner = declaring->cast(object);
        if (!owner) continue;
        f->read(owner, it.value(), ctx);
    }
}

void TypeInfo::copyFields(Object* dst, const Object* src, const CloneContext& ctx) const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        void* d = (*it)->cast(dst);
        const void* s = (*it)->cast(src);
        if (!d || !s) continue;
        for (const FieldInfo& f : (*it)->fields_) f.copy(d, s, ctx);
    }
}

bool TypeInfo::invoke(Object* object, std::string_view method, const ConstArg& arg) const {
    const TypeInfo* declaring = nullptr;
    const MethodInfo* m = findMethod(method, &declaring);
    if (!m || !m->invokeConst) {
        Log::error("Trying to invoke method " + name_ + "." + std::string(method) + " which is not registered");
        return false;
    }
    void* owner = declaring->cast(object);
    if (!owner) return false;
    if (!m->invokeConst(owner, arg)) {
        Log::error("Argument does not fit method " + name_ + "." + std::string(method));
        return false;
    }
    return true;
}

ConstArg constArgFromJson(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return static_cast<int>(value.get<long long>());
    if (value.is_number_float()) return static_cast<float>(value.get<double>());
    if (value.is_string()) return value.get<std::string>();
    return std::monostate{};
}

namespace detail {

nlohmann::json floatToJson(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

bool floatFromJson(const nlohmann::json& value, double& out) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
        else return false;
        return true;
    }
    return false;
}

void assignRefFromPath(LoadContext& ctx, const std::string& path, const std::string& component,
                       std::type_index wanted, bool wantsGameObject, bool wantsComponent,
                       const std::function<void(Object*)>& assign) {
    GameObject* go = ctx.resolvePath(path);
    if (!go) {
        ctx.error("reference to a missing object \"" + path + "\"");
        return;
    }
    if (wantsGameObject) {
        assign(go);
        return;
    }
    if (!wantsComponent) {
        assign(go);
        return;
    }
    const TypeInfo* wantedInfo = TypeRegistry::instance().find(wanted);
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        const TypeInfo* t = c->typeInfo();
        if (!component.empty()) {
            if (!t || t->name() != component) {
                // A named component also matches a registered base of the component's type.
                const TypeInfo* named = TypeRegistry::instance().find(component);
                if (!t || !named || !t->isA(*named)) continue;
            }
        } else if (wantedInfo && t && !t->isA(*wantedInfo)) {
            continue;
        }
        Object* before = c;
        assign(before);
        return;
    }
    ctx.error("no component " + (component.empty() ? (wantedInfo ? wantedInfo->name() : std::string("?")) : component) +
              " on \"" + path + "\"");
}

} // namespace detail

void FieldTraits<Quat>::read(Quat& v, const nlohmann::json& j, LoadContext& ctx) {
    double z;
    if (detail::floatFromJson(j, z)) {
        v = math::rotationZ(static_cast<float>(z));
        return;
    }
    if (j.is_array() && j.size() == 3) {
        Vec3 e;
        static const char* const keys[] = {"x", "y", "z"};
        float f[3] = {0, 0, 0};
        if (detail::readFloats<3>(j, f, keys)) {
            e = {f[0], f[1], f[2]};
            v = math::fromEuler(e);
            return;
        }
    }
    if (j.is_object() && j.contains("w")) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        float f[4] = {0, 0, 0, 1};
        if (detail::readFloats<4>(j, f, keys)) {
            v = Quat(f[3], f[0], f[1], f[2]);
            return;
        }
    }
    ctx.error("expected a rotation (z degrees, [x, y, z] degrees or {x, y, z, w})");
}

namespace {
bool hexByte(std::string_view s, float& out) {
    int value = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}
} // namespace

void FieldTraits<Color>::read(Color& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string_view s = j.get_ref<const std::string&>();
        if (!s.empty() && s[0] == '#') s.remove_prefix(1);
        Color c;
        if ((s.size() == 6 || s.size() == 8) && hexByte(s.substr(0, 2), c.r) && hexByte(s.substr(2, 2), c.g) &&
            hexByte(s.substr(4, 2), c.b) && (s.size() == 6 || hexByte(s.substr(6, 2), c.a))) {
            v = c;
            return;
        }
        ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    static const char* const keys[] = {"r", "g", "b", "a"};
    float f[4] = {v.r, v.g, v.b, v.a};
    if (j.is_array() && j.size() == 3) f[3] = 1.0f;
    if (!detail::readFloats<4>(j, f, keys)) {
        ctx.error("expected a colour");
        return;
    }
    v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<Rect>::read(Rect& v, const nlohmann::json& j, LoadContext& ctx) {
    static const char* const keys[] = {"x", "y", "width", "height"};
    float f[4] = {v.x, v.y, v.width, v.height};
    if (!detail::readFloats<4>(j, f, keys)) {
        ctx.error("expected a rectangle");
        return;
    }
    v = {f[0], f[1], f[2], f[3]};
}

} // namespace engine
