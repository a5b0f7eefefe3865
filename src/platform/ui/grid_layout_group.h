#pragma once
// Children in cells of `cellSize`, `spacing` apart, filled along `startAxis` from `startCorner`.
// The column count is what fits the padded width (Flexible), or fixed, or follows from a fixed
// row count. The block of used cells is placed by the child alignment.
#include "platform/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange() override;

    static void reflect(TypeBuilder<GridLayoutGroup>& t);
};

} // namespace engine
