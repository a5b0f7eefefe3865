#include "platform/ui/image.h"

#include "platform/core/rect_transform.h"

namespace engine {

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite->width()));
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite->height()));
}

void Image::reflect(TypeBuilder<Image>& t) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("type", &Image::type);
    // A component's "type" key names its class in the data files, so they give the kind here.
    t.field("imageType", &Image::type);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillAmount", &Image::fillAmount);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
    t.method("setNativeSize", &Image::setNativeSize);
}

} // namespace engine
