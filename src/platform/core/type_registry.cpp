/*
 * Finds registered types, fields and methods by name and applies them to live objects: filling
 * fields from JSON, copying them between objects and calling methods. A member lookup walks from a
 * type up its base links and reports which type declared the match. The object is cast to that
 * type first, because the stored accessors take a bare void pointer and cast it straight back.
 */
#include "platform/core/type_registry.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

#include <cxxabi.h>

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
    // The demangler allocates its result with malloc, so it is freed here once copied; free
    // accepts the null of a failed call.
    std::free(demangled);
    // Drop template arguments, then namespaces.
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    // Must follow the template cut, as arguments can hold "::" too: "engine::Box<engine::Item>"
    // becomes "engine::Box", then "Box". The other way round it would end as "Item>".
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

const FieldInfo* TypeInfo::findField(std::string_view name, const TypeInfo** declaringType) const {
    // Most derived type first, so a field redeclared there hides a base field of the same name. On
    // a miss `declaringType` is left unwritten.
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
        // Skipped before the lookup, so a key on the caller's list is not reported as unknown.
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
        // A level that either object does not belong to is passed over; the others are still
        // copied.
        if (!d || !s) continue;
        for (const FieldInfo& f : (*it)->fields_) f.copy(d, s, ctx);
    }
}

bool TypeInfo::invoke(Object* object, std::string_view method, const ConstArg& arg) const {
    const TypeInfo* declaring = nullptr;
    const MethodInfo* m = findMethod(method, &declaring);
    // makeMethod sets invokeConst only for methods with at most one parameter, so one with two or
    // more stops here even when its name is found.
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
    // Null, objects and arrays count as no argument, which ArgConvert turns into false, 0, empty
    // text or a null reference, depending on the parameter.
    return std::monostate{};
}

} // namespace engine
