#pragma once
// `Event<Args...>`: a typed multicast event held as a field (onDie, onHit, onClick, ...).
// Listeners come from two places: bindings authored in the scene data (target object, component
// type, method, optional constant argument) and listeners added in code. Raising runs the
// authored bindings first, then the code listeners, each on a snapshot in the order added; a
// listener added with an owner is skipped once the owner is gone.
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

struct EventBinding {
    Ref<GameObject> target;
    std::string component; // registered type name, or "GameObject" for setActive
    std::string method;
    ConstArg argument; // monostate: pass the raising event's arguments (or none)
    bool hasArgument = false;
};

namespace detail {
/// Runs one authored binding; `tuple` holds the raised arguments.
void runBinding(const EventBinding& b, const void* tuple, std::type_index tupleType, int argCount);
} // namespace detail

template <class... Args>
class Event {
public:
    using Token = unsigned long long;

    Token add(std::function<void(Args...)> fn) {
        Token t = nextToken_++;
        listeners_.push_back({t, std::move(fn), nullptr, false});
        return t;
    }
    /// A listener that is skipped (and dropped) once `owner` is destroyed.
    template <class O>
    Token add(const O* owner, std::function<void(Args...)> fn) {
        Token t = nextToken_++;
        listeners_.push_back(
            {t, std::move(fn), owner ? static_cast<const Object*>(owner)->lifeBlock() : nullptr, true});
        return t;
    }
    void remove(Token token) {
        for (auto& l : listeners_)
            if (l.token == token) l.removed = true;
    }
    /// Drops the listeners added in code; authored bindings stay.
    void clear() {
        for (auto& l : listeners_) l.removed = true;
    }
    /// A fresh event: code listeners and authored bindings both go.
    void reset() {
        clear();
        bindings.clear();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.removed ? 0 : 1;
        return n + bindings.size();
    }

    void raise(Args... args) {
        compact();
        if (!bindings.empty()) {
            std::tuple<std::remove_cvref_t<Args>...> tuple(args...);
            auto snapshot = bindings;
            for (const auto& b : snapshot)
                detail::runBinding(b, &tuple, std::type_index(typeid(tuple)), static_cast<int>(sizeof...(Args)));
        }
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (isRemoved(l.token)) continue;
            if (l.hasOwner && (!l.owner || !l.owner->alive)) continue;
            try {
                l.fn(args...);
            } catch (const std::exception& e) {
                Log::error(std::string("Exception in an event listener: ") + e.what());
            }
        }
    }
    void operator()(Args... args) { raise(args...); }

    /// Authored in the scene data; copied (with remapped targets) when the owner is cloned.
    std::vector<EventBinding> bindings;

private:
    struct Listener {
        Token token;
        std::function<void(Args...)> fn;
        std::shared_ptr<detail::LifeBlock> owner;
        bool hasOwner;
        bool removed = false;
    };
    bool isRemoved(Token t) const {
        for (auto& l : listeners_)
            if (l.token == t) return l.removed;
        return true;
    }
    void compact() {
        std::erase_if(listeners_,
                      [](const Listener& l) { return l.removed || (l.hasOwner && (!l.owner || !l.owner->alive)); });
    }
    std::vector<Listener> listeners_;
    Token nextToken_ = 1;
};

namespace detail {
void readBindings(std::vector<EventBinding>& out, const nlohmann::json& j, LoadContext& ctx);
void copyBindings(std::vector<EventBinding>& d, const std::vector<EventBinding>& s, const CloneContext& ctx);
nlohmann::json writeBindings(const std::vector<EventBinding>& b);
} // namespace detail

/// Events as fields: a list of {"target": path, "component": type, "method": name, "arg": value}.
template <class... Args>
struct FieldTraits<Event<Args...>> {
    static void read(Event<Args...>& v, const nlohmann::json& j, LoadContext& ctx) {
        detail::readBindings(v.bindings, j, ctx);
    }
    static nlohmann::json write(const Event<Args...>& v) { return detail::writeBindings(v.bindings); }
    static void copy(Event<Args...>& d, const Event<Args...>& s, const CloneContext& ctx) {
        detail::copyBindings(d.bindings, s.bindings, ctx);
    }
};

} // namespace engine
