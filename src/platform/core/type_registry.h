#pragma once
// The type registry: every component and data-asset type is registered once, in an explicit
// table per subsystem (`registerCombatTypes(engine::TypeRegistry&)`), called from src/app.
// A type declares its serialised fields and its methods callable by name in one place, its
// static `reflect` function:
//
//   static void reflect(engine::TypeBuilder<ArrowController>& t) {
//       t.field("damage", &ArrowController::damage);
//       t.method("stopDestroy", &ArrowController::stopDestroy);
//   }
//
// The registry drives JSON loading, instantiate (field copy with reference remapping), invoke by
// name, authored event bindings and component copying.
#include "platform/core/field_traits.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;

/// The contact and trigger hooks of a component type, as bits: the physics tells a component
/// only the kinds of contact its type handles.
namespace contact_hooks {
enum : unsigned {
    CollisionEnter = 1u << 0,
    CollisionStay = 1u << 1,
    CollisionExit = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerStay = 1u << 4,
    TriggerExit = 1u << 5,
    All = (1u << 6) - 1,
};
} // namespace contact_hooks

/// The hooks `T` (or a class between it and Component) overrides; defined with Component.
template <class T>
unsigned componentContactHooks();

/// A constant argument of an authored call (button binding, animation event): none, bool, int,
/// float, text or an object reference.
using ConstArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

/// Reads a constant argument from authored JSON: true/false, integers, floats, text, {"ref": ...}
/// is resolved by the caller; absent or null is none.
ConstArg constArgFromJson(const nlohmann::json& value);

class FieldInfo {
public:
    std::string name;
    std::function<void(void* owner, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<nlohmann::json(const void* owner)> write;
    std::function<void(void* dst, const void* src, const CloneContext& ctx)> copy;
};

class MethodInfo {
public:
    std::string name;
    int arity = 0;
    /// Calls with an optional constant argument converted to the parameter's type.
    /// False (logged by the caller) when the argument cannot be converted.
    std::function<bool(void* owner, const ConstArg& arg)> invokeConst;
    /// Calls with a raising event's arguments, given as a std::tuple of their decayed types.
    std::function<bool(void* owner, const void* tuple, std::type_index tupleType)> invokeTuple;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    bool isComponent() const { return isComponent_; }
    /// contact_hooks bits of a component type; every bit for a type whose hooks are not in sight.
    unsigned contactHooks() const { return contactHooks_; }
    bool canCreate() const { return static_cast<bool>(create_); }
    int executionOrder() const { return executionOrder_; }
    /// Own fields, in declaration order (not the base's).
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    /// A field by name, searching the base types too.
    const FieldInfo* findField(std::string_view name, const TypeInfo** declaringType = nullptr) const;
    /// A method by name, searching the base types too.
    const MethodInfo* findMethod(std::string_view name, const TypeInfo** declaringType = nullptr) const;
    bool isA(const TypeInfo& other) const;

    /// A new default instance; null when the type is abstract.
    std::unique_ptr<Object> create() const { return create_ ? create_() : nullptr; }
    /// The pointer that this type's member pointers apply to (null when `object` is not one).
    void* cast(Object* object) const { return cast_(object); }
    const void* cast(const Object* object) const { return cast_(const_cast<Object*>(object)); }

    /// Reads every field present in `json` (base fields too). Unknown keys are reported.
    void readFields(Object* object, const nlohmann::json& json, LoadContext& ctx,
                    const std::vector<std::string>& ignoredKeys = {}) const;
    /// Copies every field (base fields first) from `src` to `dst`, remapping references.
    void copyFields(Object* dst, const Object* src, const CloneContext& ctx) const;
    /// Calls a registered method by name; false when there is no such method or the argument
    /// does not fit (logged).
    bool invoke(Object* object, std::string_view method, const ConstArg& arg = {}) const;

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    std::string name_;
    std::type_index type_;
    const TypeInfo* base_ = nullptr;
    bool isComponent_ = false;
    unsigned contactHooks_ = contact_hooks::All;
    int executionOrder_ = 0;
    std::function<std::unique_ptr<Object>()> create_;
    std::function<void*(Object*)> cast_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
    T::reflect(b);
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    /// Registers `T` under `name` (idempotent: a second call only renames) and runs its reflect.
    template <class T>
    TypeInfo& add(std::string_view name);
    /// The type's info, registering it under its C++ name when nobody registered it yet.
    template <class T>
    TypeInfo& ensure();
    template <class T>
    const TypeInfo* find() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : it->second;
    }
    const TypeInfo* find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }
    const TypeInfo* find(std::string_view name) const;
    /// Every registered type, in registration order.
    std::vector<const TypeInfo*> all() const;

private:
    TypeRegistry() = default;
    template <class T>
    TypeInfo& addImpl(std::string_view name, bool rename);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

/// The C++ name of a type without namespaces or template noise ("engine::Rigidbody2D" -> "Rigidbody2D").
std::string shortTypeName(const std::type_info& type);

// ---------------------------------------------------------------------------------------------

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A serialised field; its default is whatever the member initialiser gives.
    template <class M>
    TypeBuilder& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](void* owner, const nlohmann::json& j, LoadContext& ctx) {
            FieldTraits<M>::read(static_cast<T*>(owner)->*member, j, ctx);
        };
        f.write = [member](const void* owner) { return FieldTraits<M>::write(static_cast<const T*>(owner)->*member); };
        f.copy = [member](void* dst, const void* src, const CloneContext& ctx) {
            FieldTraits<M>::copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    /// A method callable by name (invoke, authored bindings, animation events).
    template <class R, class C, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& method(const char* name, R (C::*fn)(A...)) {
        info_.methods_.push_back(makeMethod<R, C, A...>(name, fn));
        return *this;
    }
    template <class R, class C, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& method(const char* name, R (C::*fn)(A...) const) {
        info_.methods_.push_back(makeMethod<R, C, A...>(name, fn));
        return *this;
    }

    /// Declares the registered base type whose fields and methods this type inherits.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base_ = &TypeRegistry::instance().ensure<B>();
        return *this;
    }

    /// Moves the type's callbacks earlier (negative) or later (positive) than the default 0.
    TypeBuilder& executionOrder(int order) {
        info_.executionOrder_ = order;
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    template <class R, class C, class... A, class Fn>
    static MethodInfo makeMethod(const char* name, Fn fn);
    TypeInfo& info_;
};

namespace detail {
template <class P>
struct ArgConvert {
    using D = std::remove_cvref_t<P>;
    static bool convert(const ConstArg& arg, D& out) {
        if constexpr (std::is_same_v<D, bool>) {
            if (auto* b = std::get_if<bool>(&arg)) {
                out = *b;
                return true;
            }
            if (auto* i = std::get_if<int>(&arg)) {
                out = *i != 0;
                return true;
            }
            if (auto* f = std::get_if<float>(&arg)) {
                out = *f != 0.0f;
                return true;
            }
            if (std::holds_alternative<std::monostate>(arg)) {
                out = false;
                return true;
            }
            return false;
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            if (auto* i = std::get_if<int>(&arg)) {
                out = static_cast<D>(*i);
                return true;
            }
            if (auto* f = std::get_if<float>(&arg)) {
                out = static_cast<D>(static_cast<long long>(*f));
                return true;
            }
            if (auto* b = std::get_if<bool>(&arg)) {
                out = static_cast<D>(*b ? 1 : 0);
                return true;
            }
            if (std::holds_alternative<std::monostate>(arg)) {
                out = static_cast<D>(0);
                return true;
            }
            return false;
        } else if constexpr (std::is_floating_point_v<D>) {
            if (auto* f = std::get_if<float>(&arg)) {
                out = static_cast<D>(*f);
                return true;
            }
            if (auto* i = std::get_if<int>(&arg)) {
                out = static_cast<D>(*i);
                return true;
            }
            if (std::holds_alternative<std::monostate>(arg)) {
                out = 0;
                return true;
            }
            return false;
        } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
            if (auto* s = std::get_if<std::string>(&arg)) {
                out = D(*s);
                return true;
            }
            if (std::holds_alternative<std::monostate>(arg)) {
                out = D();
                return true;
            }
            return false;
        } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
            if (auto* r = std::get_if<Ref<Object>>(&arg)) {
                out = dynamic_cast<D>(r->get());
                return out != nullptr || !*r;
            }
            if (std::holds_alternative<std::monostate>(arg)) {
                out = nullptr;
                return true;
            }
            return false;
        } else {
            // Ref<U>
            if constexpr (requires(D d) {
                              d.get();
                              d.wasSetButDestroyed();
                          }) {
                using U = std::remove_pointer_t<decltype(std::declval<D>().get())>;
                if (auto* r = std::get_if<Ref<Object>>(&arg)) {
                    out = D(dynamic_cast<U*>(r->get()));
                    return true;
                }
                if (std::holds_alternative<std::monostate>(arg)) {
                    out = D();
                    return true;
                }
                return false;
            } else {
                return false;
            }
        }
    }
};
} // namespace detail

template <class T>
template <class R, class C, class... A, class Fn>
MethodInfo TypeBuilder<T>::makeMethod(const char* name, Fn fn) {
    MethodInfo m;
    m.name = name;
    m.arity = static_cast<int>(sizeof...(A));
    using Tuple = std::tuple<std::remove_cvref_t<A>...>;
    if constexpr (sizeof...(A) == 0) {
        m.invokeConst = [fn](void* owner, const ConstArg&) {
            (static_cast<T*>(owner)->*fn)();
            return true;
        };
    } else if constexpr (sizeof...(A) == 1) {
        m.invokeConst = [fn](void* owner, const ConstArg& arg) {
            using P = std::remove_cvref_t<std::tuple_element_t<0, Tuple>>;
            P value{};
            if (!detail::ArgConvert<P>::convert(arg, value)) return false;
            (static_cast<T*>(owner)->*fn)(value);
            return true;
        };
    }
    m.invokeTuple = [fn](void* owner, const void* tuple, std::type_index tupleType) {
        if (tupleType != std::type_index(typeid(Tuple))) return false;
        std::apply([&](const auto&... args) { (static_cast<T*>(owner)->*fn)(args...); },
                   *static_cast<const Tuple*>(tuple));
        return true;
    };
    return m;
}

template <class T>
TypeInfo& TypeRegistry::addImpl(std::string_view name, bool rename) {
    std::type_index key(typeid(T));
    auto it = byType_.find(key);
    if (it != byType_.end()) {
        if (rename && it->second->name_ != name) {
            byName_.erase(it->second->name_);
            it->second->name_ = std::string(name);
            byName_[it->second->name_] = it->second;
        }
        return *it->second;
    }
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo(std::string(name), key));
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byType_[key] = raw;
    byName_[raw->name_] = raw;
    if constexpr (std::is_base_of_v<Object, T>) {
        raw->cast_ = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            raw->create_ = [raw]() -> std::unique_ptr<Object> {
                auto made = std::unique_ptr<Object>(new T());
                made->typeInfo_ = raw;
                return made;
            };
        }
        raw->isComponent_ = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Component, T>) raw->contactHooks_ = componentContactHooks<T>();
    } else {
        raw->cast_ = [](Object*) -> void* { return nullptr; };
    }
    if constexpr (Reflectable<T>) {
        TypeBuilder<T> builder(*raw);
        T::reflect(builder);
    }
    return *raw;
}

template <class T>
TypeInfo& TypeRegistry::add(std::string_view name) {
    return addImpl<T>(name, true);
}

template <class T>
TypeInfo& TypeRegistry::ensure() {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it != byType_.end()) return *it->second;
    return addImpl<T>(shortTypeName(typeid(T)), false);
}

/// Plain records with a static `reflect` read and write as JSON objects of their fields.
template <class T>
struct FieldTraits<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Object, T>>> {
    static const TypeInfo& info() { return TypeRegistry::instance().ensure<T>(); }
    static void read(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.error("expected an object for " + info().name());
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = info().findField(it.key());
            if (!f) ctx.error("unknown field \"" + it.key() + "\" of " + info().name());
            else f->read(&v, it.value(), ctx);
        }
    }
    static nlohmann::json write(const T& v) {
        nlohmann::json o = nlohmann::json::object();
        for (const FieldInfo& f : info().ownFields()) o[f.name] = f.write(&v);
        return o;
    }
    static void copy(T& d, const T& s, const CloneContext& ctx) {
        for (const FieldInfo& f : info().ownFields()) f.copy(&d, &s, ctx);
    }
};

} // namespace engine
