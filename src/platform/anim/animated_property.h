#pragma once
// One number of an object that clips can drive, named as in clip files:
//   "localPosition.x/y/z", "localRotation.z" (degrees), "localScale.x/y/z",
//   "anchoredPosition.x/y", "sizeDelta.x/y" (RectTransform only), "color.r/g/b/a" (the first
//   ColorTarget on the object), "active" (values above 0.5 activate the object).
// Reading or writing a property the object cannot carry does nothing (reads give 0).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalRotationZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
};

std::optional<AnimatedProperty> parseAnimatedProperty(std::string_view name);
const char* animatedPropertyName(AnimatedProperty property);

float readAnimatedProperty(const GameObject& object, AnimatedProperty property);
void writeAnimatedProperty(GameObject& object, AnimatedProperty property, float value);

/// Angles blend by their nearest turn: `angle` moved by whole turns to lie within 180 of `reference`.
float nearestAngle(float angle, float reference);

} // namespace engine
