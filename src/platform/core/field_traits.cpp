// Field readers of the engine's own value types, and references by path resolved once the
// whole file is built.
#include "platform/core/field_traits.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

#include <charconv>
#include <string_view>

namespace engine {

namespace detail {

// JSON numbers cannot express NaN or infinity, so these become the texts that floatFromJson
// accepts back.
nlohmann::json floatToJson(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Leaves `out` untouched when it answers false, so callers can try another form of the value next.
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

// Meant to run from a fixup, when paths can be resolved. The two flags pick the result: the object
// itself, or its first matching component in component order. With neither flag set, any Object
// will do and the game object is assigned. On failure `assign` is not called, so the reference
// keeps its earlier value.
void assignRefFromPath(LoadContext& ctx, const std::string& path, const std::string& component, std::type_index wanted,
                       bool wantsGameObject, bool wantsComponent, const std::function<void(Object*)>& assign) {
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
        // An authored name decides alone here; the wanted type is only compared when no name was
        // given. The caller's `assign` makes the final cast, which gives a null reference if the
        // named component is of another type.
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
    // Names what was sought: the authored component, else the registered name of the wanted type,
    // else "?".
    ctx.error("no component " + (component.empty() ? (wantedInfo ? wantedInfo->name() : std::string("?")) : component) +
              " on \"" + path + "\"");
}

} // namespace detail

// Tries the accepted forms in turn and writes `v` only once one has been read completely.
void FieldTraits<Quat>::read(Quat& v, const nlohmann::json& j, LoadContext& ctx) {
    double z;
    if (detail::floatFromJson(j, z)) {
        v = math::rotationZ(static_cast<float>(z));
        return;
    }
    // The size is checked here because readFloats<3> would also take two values, and a partial set
    // of Euler angles is refused.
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
    // "w" is what marks a quaternion and must be present; x, y or z left out count as 0.
    if (j.is_object() && j.contains("w")) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        float f[4] = {0, 0, 0, 1};
        if (detail::readFloats<4>(j, f, keys)) {
            // The constructor takes w first, while the array holds it last.
            v = Quat(f[3], f[0], f[1], f[2]);
            return;
        }
    }
    ctx.error("expected a rotation (z degrees, [x, y, z] degrees or {x, y, z, w})");
}

namespace {
// Maps a pair of hex digits to 0..1: "80" is 128, giving 128 / 255, about 0.502. The end pointer
// check refuses text that is only partly hex, such as "8G", where parsing stops early.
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
        // Parsed into a local so that a bad later pair leaves `v` unchanged. "#FF8000" gives r =
        // 1, g = 0.502 and b = 0, and with six digits alpha keeps the value a new Color has.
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
    // Starts from the current colour so that omitted parts survive: {"a": 0.5} changes the alpha
    // alone.
    float f[4] = {v.r, v.g, v.b, v.a};
    // A list of three is a complete colour and becomes opaque, rather than inheriting the alpha
    // already in `v`.
    if (j.is_array() && j.size() == 3) f[3] = 1.0f;
    if (!detail::readFloats<4>(j, f, keys)) {
        ctx.error("expected a colour");
        return;
    }
    v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<Rect>::read(Rect& v, const nlohmann::json& j, LoadContext& ctx) {
    static const char* const keys[] = {"x", "y", "width", "height"};
    // Preloaded with the current values, so [5, 6] moves the rectangle and keeps its size. Since
    // readFloats may fail after filling some entries, `v` is assigned only at the end.
    float f[4] = {v.x, v.y, v.width, v.height};
    if (!detail::readFloats<4>(j, f, keys)) {
        ctx.error("expected a rectangle");
        return;
    }
    v = {f[0], f[1], f[2], f[3]};
}

} // namespace engine
