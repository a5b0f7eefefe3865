#pragma once
// A touch area over a rectangle that watches the primary pointer itself instead of taking
// pointer events, so the interface underneath still gets every press (tutorial hints).
// A press anywhere arms it; the release then clicks when it lies in the rectangle.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class RectTransformTouch : public engine::Component {
public:
    /// This object's rectangle, taken before the first frame.
    engine::Ref<engine::RectTransform> rectTransform;
    /// A press that began in the rectangle.
    engine::Event<> onTouchDown;
    /// A release in the rectangle after a press anywhere.
    engine::Event<> onClicked;
    bool inTouchDown = false;

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<RectTransformTouch>& t);

private:
    /// The screen point, mapped onto the area's canvas (through the main camera when the area
    /// lies on no canvas), falls in the rectangle.
    bool contains(engine::Vec2 screen) const;
};
