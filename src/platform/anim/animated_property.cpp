/*
 * Translates between property names and enum values, and moves single floats between an object and
 * the property an enum value selects. Both name functions search one table, each in its own
 * direction. Positions, scales, sizes and colours are set as a whole, so a write fetches the
 * current value, replaces one component and sets it back, leaving the others as they were.
 */
#include "platform/anim/animated_property.h"

#include "platform/anim/color_target.h"
#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"

#include <cmath>

namespace engine {

namespace {
struct NamedProperty {
    const char* name;
    AnimatedProperty property;
};
// One row for each enum value, with the exact, case-sensitive spelling the parser accepts. A
// property added to the enum needs a row here and a case in both switches below; without the row
// it parses to nothing and its name comes back as "?".
constexpr NamedProperty kProperties[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localRotation.z", AnimatedProperty::LocalRotationZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"anchoredPosition.x", AnimatedProperty::AnchoredPositionX},
    {"anchoredPosition.y", AnimatedProperty::AnchoredPositionY},
    {"sizeDelta.x", AnimatedProperty::SizeDeltaX},
    {"sizeDelta.y", AnimatedProperty::SizeDeltaY},
    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
    {"active", AnimatedProperty::Active},
};

// The first match in component order wins, so with two colour targets on an object only the
// earlier one is read and driven. Null when there is none.
ColorTarget* colorTarget(const GameObject& object) {
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* t = dynamic_cast<ColorTarget*>(object.componentAt(i))) return t;
    return nullptr;
}

// Returns a reference into the colour passed in, so one helper serves both reading and writing.
// Whatever is not red, green or blue falls to alpha, so callers must pass a colour property.
float& colorChannel(Color& c, AnimatedProperty p) {
    switch (p) {
    case AnimatedProperty::ColorR: return c.r;
    case AnimatedProperty::ColorG: return c.g;
    case AnimatedProperty::ColorB: return c.b;
    default: return c.a;
    }
}
} // namespace

std::optional<AnimatedProperty> parseAnimatedProperty(std::string_view name) {
    for (const auto& p : kProperties)
        if (name == p.name) return p.property;
    return std::nullopt;
}

const char* animatedPropertyName(AnimatedProperty property) {
    for (const auto& p : kProperties)
        if (p.property == property) return p.name;
    return "?";
}

float nearestAngle(float angle, float reference) {
    // The remainder is the signed distance to the nearest multiple of 360, within -180..180. For
    // angle 350 and reference 10, the difference 340 becomes -20 and the result is -10, so a blend
    // turns 20 degrees instead of 340. Exactly half a turn may land on either side: 180 stays 180,
    // 540 becomes -180.
    float d = std::remainder(angle - reference, 360.0f);
    return reference + d;
}

float readAnimatedProperty(const GameObject& object, AnimatedProperty property) {
    Transform* t = object.transform();
    switch (property) {
    case AnimatedProperty::LocalPositionX: return t->localPosition().x;
    case AnimatedProperty::LocalPositionY: return t->localPosition().y;
    case AnimatedProperty::LocalPositionZ: return t->localPosition().z;
    case AnimatedProperty::LocalRotationZ: return t->localEulerAngles().z;
    case AnimatedProperty::LocalScaleX: return t->localScale().x;
    case AnimatedProperty::LocalScaleY: return t->localScale().y;
    case AnimatedProperty::LocalScaleZ: return t->localScale().z;
    case AnimatedProperty::AnchoredPositionX:
    case AnimatedProperty::AnchoredPositionY:
    case AnimatedProperty::SizeDeltaX:
    case AnimatedProperty::SizeDeltaY: {
        RectTransform* r = object.rectTransform();
        if (!r) return 0.0f;
        if (property == AnimatedProperty::AnchoredPositionX) return r->anchoredPosition().x;
        if (property == AnimatedProperty::AnchoredPositionY) return r->anchoredPosition().y;
        if (property == AnimatedProperty::SizeDeltaX) return r->sizeDelta().x;
        return r->sizeDelta().y;
    }
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA: {
        ColorTarget* c = colorTarget(object);
        if (!c) return 0.0f;
        Color color = c->getColor();
        return colorChannel(color, property);
    }
    // The object's own flag, which can be on while an inactive parent keeps the object from being
    // active.
    case AnimatedProperty::Active: return object.activeSelf() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

void writeAnimatedProperty(GameObject& object, AnimatedProperty property, float value) {
    Transform* t = object.transform();
    switch (property) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ: {
        Vec3 p = t->localPosition();
        // The enum lists X, Y and Z in a row, so the distance from X is the vector index:
        // LocalPositionZ gives 2. Reordering those enumerators would write the wrong axis.
        p[static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalPositionX)] = value;
        t->setLocalPosition(p);
        return;
    }
    case AnimatedProperty::LocalRotationZ: {
        Vec3 e = t->localEulerAngles();
        // Plain 2D bones have no x/y turn: build the rotation directly, exact for any angle.
        if (e.x == 0.0f && e.y == 0.0f) t->setLocalRotation(math::rotationZ(value));
        else t->setLocalEulerAngles({e.x, e.y, value});
        return;
    }
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ: {
        Vec3 s = t->localScale();
        // Relies on the three scale enumerators being consecutive, as for the position.
        s[static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalScaleX)] = value;
        t->setLocalScale(s);
        return;
    }
    case AnimatedProperty::AnchoredPositionX:
    case AnimatedProperty::AnchoredPositionY:
    case AnimatedProperty::SizeDeltaX:
    case AnimatedProperty::SizeDeltaY: {
        RectTransform* r = object.rectTransform();
        if (!r) return;
        if (property == AnimatedProperty::AnchoredPositionX || property == AnimatedProperty::AnchoredPositionY) {
            Vec2 a = r->anchoredPosition();
            (property == AnimatedProperty::AnchoredPositionX ? a.x : a.y) = value;
            r->setAnchoredPosition(a);
        } else {
            Vec2 s = r->sizeDelta();
            (property == AnimatedProperty::SizeDeltaX ? s.x : s.y) = value;
            r->setSizeDelta(s);
        }
        return;
    }
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA: {
        ColorTarget* c = colorTarget(object);
        if (!c) return;
        Color color = c->getColor();
        // This changes only the local copy; the target sees the new channel through setColor
        // below.
        colorChannel(color, property) = value;
        c->setColor(color);
        return;
    }
    case AnimatedProperty::Active: {
        // Strictly above one half: a value of exactly 0.5 switches the object off.
        bool on = value > 0.5f;
        // Clips may write the same state frame after frame, so setActive is called only on a real
        // change.
        if (object.activeSelf() != on) object.setActive(on);
        return;
    }
    }
}

} // namespace engine
