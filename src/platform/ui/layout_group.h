#pragma once
// Base of the layout groups: they place their active children (that have a RectTransform)
// inside their own rectangle minus `padding`. A laid-out child gets its anchors at the parent's
// upper-left corner. Layouts are applied every frame before touches are routed and before
// drawing, parents before children.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    /// Insets in canvas units.
    struct RectOffset {
        int left = 0, right = 0, top = 0, bottom = 0;
        static void reflect(TypeBuilder<RectOffset>& t) {
            t.field("left", &RectOffset::left);
            t.field("right", &RectOffset::right);
            t.field("top", &RectOffset::top);
            t.field("bottom", &RectOffset::bottom);
        }
    };

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void arrange() = 0;
    /// Arranges every enabled layout group on an active object, parents first.
    static void updateAll();

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<LayoutGroup>& t);

protected:
    std::vector<RectTransform*> layoutChildren() const;
    /// Places `child` with its upper-left corner `x` right of and `y` below the parent's
    /// upper-left corner, `w` wide and `h` high.
    static void place(RectTransform* child, float x, float y, float w, float h);
    /// 0, 0.5 or 1: where the alignment puts things along x (left..right) and y (top..bottom).
    Vec2 alignmentFraction() const;
};

} // namespace engine
