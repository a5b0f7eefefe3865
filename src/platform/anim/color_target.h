#pragma once
// What a clip needs from a component whose colour it animates ("color.r" .. "color.a"): images,
// sprite renderers and texts derive from this interface too, next to Component, so a clip finds
// the first of them on the bound object with getComponent<ColorTarget>().
#include "platform/core/math.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color getColor() const = 0;
    virtual void setColor(const Color& color) = 0;
};

} // namespace engine
