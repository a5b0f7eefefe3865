#pragma once
// Keeps world-space canvases on this rectangle: whenever this transform changed, each canvas
// takes its scale, size and world x and y (its own z stays), and is switched on.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"

#include <vector>

class CanvasWorldSpaceScaler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Canvas>> canvas;
    /// This object's rectangle, taken before the first frame.
    engine::Ref<engine::RectTransform> rectTransform;
    /// The canvases' rectangles, taken before the first frame.
    std::vector<engine::Ref<engine::RectTransform>> canvasRectTransform;

    /// Brings one canvas rectangle onto this one where it differs.
    void updateDimension(engine::RectTransform* canvasRect);
    /// x and y equal.
    static bool isEqual(engine::Vec2 vec1, engine::Vec2 vec2);

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<CanvasWorldSpaceScaler>& t);
};
