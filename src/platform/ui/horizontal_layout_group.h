#pragma once
// Children in a row, left to right.
#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void reflect(TypeBuilder<HorizontalLayoutGroup>& t) { t.base<HorizontalOrVerticalLayoutGroup>(); }
};

} // namespace engine
