#pragma once
// An interface image: a sprite tinted by the colour, or a plain rectangle of the colour when
// there is no sprite. Sliced images keep their sprite's border at its size (9-slicing); filled
// images show `fillAmount` of the rectangle, cut horizontally, vertically or like a clock hand.
#include "platform/assets/sprite.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// 0 to 1 (clamped when drawn).
    float fillAmount = 1.0f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the sprite's width-to-height ratio inside the rectangle (Simple and Filled).
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's pixel size (in canvas units).
    void setNativeSize();

    static void reflect(TypeBuilder<Image>& t);
};

} // namespace engine
