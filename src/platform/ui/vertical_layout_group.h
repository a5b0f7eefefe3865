#pragma once
// Children in a column, top to bottom.
#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void reflect(TypeBuilder<VerticalLayoutGroup>& t) { t.base<HorizontalOrVerticalLayoutGroup>(); }
};

} // namespace engine
