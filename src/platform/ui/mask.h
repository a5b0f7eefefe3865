#pragma once
// A mask by the object's image; drawn as a rectangular clip like RectMask2D (the interface uses
// rectangular viewports only). `showMaskGraphic` false hides the image that defines it.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static void reflect(TypeBuilder<Mask>& t) { t.field("showMaskGraphic", &Mask::showMaskGraphic); }
};

} // namespace engine
