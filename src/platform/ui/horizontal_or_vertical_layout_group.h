#pragma once
// A row (horizontal) or column (vertical) of children, `spacing` apart, in sibling order (a
// column from the top). Without child control a child keeps its size; with it the child is
// sized to its slot. Force-expand spreads the free space over the slots along the main axis,
// and fills the padded height (row) or width (column) for controlled children.
#include "platform/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void arrange() override;

    static void reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

} // namespace engine
