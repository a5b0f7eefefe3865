/*
 * Turns event bindings authored in scene data into method calls, and loads, clones and writes
 * them. Loading comes in two steps: readBindings stores the names and constants at once, while
 * targets are filled by fixups after the object tree exists. Until then a binding has no target
 * and running it does nothing. On a raise, runBinding looks up component and method by name every
 * time, so nothing goes stale when components change.
 */
#include "platform/core/event.h"

#include "platform/core/component.h"

namespace engine::detail {

void runBinding(const EventBinding& b, const void* tuple, std::type_index tupleType, int argCount) {
    GameObject* go = b.target.get();
    if (!go) return; // the target went with its scene or was destroyed
    if (b.component == "GameObject") {
        if (b.method == "setActive" || b.method == "SetActive") {
            bool on = false;
            // An int counts as on when it is not zero; an argument of another kind, or none,
            // leaves the object switched off.
            if (auto* v = std::get_if<bool>(&b.argument)) on = *v;
            else if (auto* i = std::get_if<int>(&b.argument)) on = *i != 0;
            go->setActive(on);
        } else {
            Log::error("Unknown GameObject method in an event binding: " + b.method);
        }
        return;
    }
    Component* c = go->getComponent(b.component);
    if (!c) {
        Log::error("Event binding target '" + go->name() + "' has no component " + b.component);
        return;
    }
    const TypeInfo* declaring = nullptr;
    const MethodInfo* m = c->typeInfo()->findMethod(b.method, &declaring);
    if (!m) {
        Log::error("Event binding calls a method that is not registered: " + b.component + "." + b.method);
        return;
    }
    // The invokers take an untyped pointer, so it must first be adjusted to the type that declares
    // the method, which may be a base of the component's own type.
    void* owner = declaring->cast(c);
    try {
        // An authored constant wins over the raised arguments: with arg 3, a raise of 5 still
        // passes 3. Methods without parameters also go this way, so they can be bound to an event
        // of any signature.
        if (b.hasArgument || m->arity == 0) {
            if (!m->invokeConst || !m->invokeConst(owner, b.argument))
                Log::error("Event binding argument does not fit " + b.component + "." + b.method);
        } else if (m->arity == argCount && m->invokeTuple) {
            if (!m->invokeTuple(owner, tuple, tupleType))
                Log::error("Event arguments do not fit " + b.component + "." + b.method);
        } else if (m->arity == 1 && m->invokeConst) {
            m->invokeConst(owner, std::monostate{});
        }
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in an event binding: ") + e.what());
    }
}

void readBindings(std::vector<EventBinding>& out, const nlohmann::json& j, LoadContext& ctx) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array()) {
        ctx.error("an event takes a list of bindings");
        return;
    }
    // Sized once up front because the fixups address entries by index. A malformed entry keeps its
    // slot, without a target, and is ignored when run.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            ctx.error("an event binding needs at least a \"method\"");
            continue;
        }
        EventBinding& b = out[i];
        b.method = e["method"].get<std::string>();
        b.component = e.value("component", std::string());
        if (e.contains("arg")) {
            b.argument = constArgFromJson(e["arg"]);
            b.hasArgument = true;
        }
        std::string path;
        if (e.contains("target")) {
            if (e["target"].is_string()) path = e["target"].get<std::string>();
            else if (e["target"].is_object() && e["target"].contains("ref"))
                path = e["target"]["ref"].get<std::string>();
        }
        std::vector<EventBinding>* list = &out;
        // Captures the list's address, so the event must stay where it is until the fixups have
        // run. Without a "target" the path is empty and resolves to the file's root.
        ctx.addFixup([list, i, path](LoadContext& c) {
            GameObject* go = c.resolvePath(path);
            if (!go) c.error("event binding target not found: \"" + path + "\"");
            else (*list)[i].target = Ref<GameObject>(go);
        });
    }
}

void copyBindings(std::vector<EventBinding>& d, const std::vector<EventBinding>& s, const CloneContext& ctx) {
    d = s;
    // Targets inside the cloned subtree move to their clones; those outside stay shared with the
    // source.
    for (auto& b : d)
        if (b.target) b.target = Ref<GameObject>(static_cast<GameObject*>(ctx.remap(b.target.get())));
}

nlohmann::json writeBindings(const std::vector<EventBinding>& list) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& b : list) a.push_back({{"component", b.component}, {"method", b.method}});
    return a;
}

} // namespace engine::detail
