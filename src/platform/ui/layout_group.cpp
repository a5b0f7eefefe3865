/*
 * Positions the children of enabled layout groups, as rows, columns or grids. updateAll() takes
 * the registered groups in scene order and calls arrange() on each. Both arrange() versions
 * collect children with layoutChildren(), work in coordinates that start at the parent's top-left
 * corner with y growing downwards, and hand each result to place(), which converts it to anchors,
 * size and pivot position.
 */
#include "platform/ui/layout_group.h"

#include "platform/anim/active_set.h"
#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/world.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/scene_order.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayoutGroup::onEnable() { ActiveSet<LayoutGroup>::add(this); }
void LayoutGroup::onDisable() { ActiveSet<LayoutGroup>::remove(this); }

void LayoutGroup::updateAll() {
    std::vector<LayoutGroup*> live;
    for (const Ref<LayoutGroup>& r : ActiveSet<LayoutGroup>::snapshot())
        if (LayoutGroup* g = r.get(); g && g->isActiveAndEnabled()) live.push_back(g);
    if (live.empty()) return;
    SceneOrder::sortAs(live); // parents are arranged before their children
    // Held as Refs again for the pass, so a group that is gone by its turn is skipped.
    std::vector<Ref<LayoutGroup>> groups(live.begin(), live.end());
    for (auto& g : groups)
        if (g) g->arrange();
}

// Gives the children in sibling order. Inactive ones, and those without a RectTransform, take up
// no slot.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->child(i);
        if (c->activeSelf() && c->rectTransform()) out.push_back(c->rectTransform());
    }
    return out;
}

// Pins both anchors to the parent's top-left corner, so the size delta is the size itself and the
// position is the pivot's offset from that corner, with y negated because it grows upwards there.
// For x 10, y 20, size 100 by 50 and a centred pivot, the position is (60, -45).
void LayoutGroup::place(RectTransform* child, float x, float y, float w, float h) {
    Vec2 corner{0, 1};
    if (child->anchorMin() != corner) child->setAnchorMin(corner);
    if (child->anchorMax() != corner) child->setAnchorMax(corner);
    child->setSizeDelta({w, h});
    Vec2 p = child->pivot();
    Vec2 pos{x + w * p.x, -(y + h * (1.0f - p.y))};
    if (child->anchoredPosition() != pos) child->setAnchoredPosition(pos);
}

// Reads the alignment as a 3 by 3 table, row by row from the top left: 5 gives (1, 0.5), the
// middle of the right edge. The fractions say how much of the free space goes before the content;
// a value outside 0 to 8 counts as 0.
Vec2 LayoutGroup::alignmentFraction() const {
    int a = static_cast<int>(childAlignment);
    if (a < 0 || a > 8) a = 0;
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::reflect(TypeBuilder<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding);
    t.field("childAlignment", &LayoutGroup::childAlignment);
}

// ---------------------------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::arrange() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<RectTransform*> kids = layoutChildren();
    if (kids.empty()) return;
    Vec2 size = self->rect().size();
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // Indices into Vec2 (0 is x, 1 is y), which let the same steps below serve rows and columns.
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    Vec2 align = alignmentFraction();

    // The early return on an empty list matters here: the unsigned size minus one would wrap
    // around at zero.
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* k : kids) total += k->rect().size()[main];
    // Free space is shared equally. Two children 100 wide with spacing 20 total 220; in an inner
    // width of 300 each slot gains 40. When the children already fill or exceed the space, nothing
    // is added and none is shrunk.
    float extra = expandMain && total < inner[main] ? (inner[main] - total) / static_cast<float>(kids.size()) : 0.0f;
    float used = total + extra * static_cast<float>(kids.size());
    // Zero when expansion has used up the space; negative when the children overflow under a
    // centre or end alignment, so they also stick out before the padded area.
    float cursor = (inner[main] - used) * align[main];
    for (RectTransform* k : kids) {
        Vec2 own = k->rect().size();
        float slot = own[main] + extra;
        float mainSize = controlMain ? slot : own[main];
        // Filling the cross axis takes both the control and the expand flag; otherwise the child
        // keeps its own size.
        float crossSize = controlCross && expandCross ? inner[cross] : own[cross];
        // A child that keeps its size is aligned within its wider slot: 100 in a slot of 140,
        // centred, starts 20 in.
        float mainPos = cursor + (slot - mainSize) * align[main];
        float crossPos = (inner[cross] - crossSize) * align[cross];
        Vec2 pos(0.0f), sz(0.0f);
        pos[main] = mainPos;
        pos[cross] = crossPos;
        sz[main] = mainSize;
        sz[cross] = crossSize;
        place(k, static_cast<float>(padding.left) + pos.x, static_cast<float>(padding.top) + pos.y, sz.x, sz.y);
        cursor += slot + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.base<LayoutGroup>();
    t.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    t.field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

// ---------------------------------------------------------------------------------------------

void GridLayoutGroup::arrange() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<RectTransform*> kids = layoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    Vec2 size = self->rect().size();
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // At least 1, since the count becomes a divisor below.
    int count = std::max(1, constraintCount);
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        // Rounds up so a partly filled last row counts: 7 children in 3 columns need 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added to the width first:
        // width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The small tolerance
        // keeps an exact fit from losing a column to float rounding, and a step of zero or less
        // falls back to one column.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((inner.x + spacing.x + 1e-3f) / step))) : 1;
        rows = (n + cols - 1) / cols;
    }
    // A flexible grid filled downwards is bounded by its height instead, so this replaces the
    // counts derived from the width.
    if (startAxis == Axis::Vertical && constraint == Constraint::Flexible) {
        float step = cellSize.y + spacing.y;
        rows = step > 0 ? std::max(1, static_cast<int>(std::floor((inner.y + spacing.y + 1e-3f) / step))) : 1;
        cols = (n + rows - 1) / rows;
    }
    // With fewer children than one full line holds, only the occupied cells count, so 2 children
    // in a 5-column grid are aligned as a block of 2.
    int usedCols = startAxis == Axis::Horizontal ? std::min(cols, n) : cols;
    int usedRows = startAxis == Axis::Vertical ? std::min(rows, n) : rows;
    Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    Vec2 align = alignmentFraction();
    Vec2 start{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};
    int corner = static_cast<int>(startCorner);
    // Relies on the Corner numbering: odd values are on the right, 2 and above at the bottom.
    bool fromRight = corner % 2 == 1, fromBottom = corner >= 2;
    for (int i = 0; i < n; ++i) {
        // Filling along rows with 3 columns, child 4 lands in column 1, row 1.
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        // Mirrors within the used block, so column 0 of 3 becomes column 2 and the block itself
        // stays in place.
        if (fromRight) col = usedCols - 1 - col;
        if (fromBottom) row = usedRows - 1 - row;
        place(kids[static_cast<size_t>(i)], start.x + col * (cellSize.x + spacing.x),
              start.y + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

void GridLayoutGroup::reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.base<LayoutGroup>();
    t.field("cellSize", &GridLayoutGroup::cellSize);
    t.field("spacing", &GridLayoutGroup::spacing);
    t.field("startCorner", &GridLayoutGroup::startCorner);
    t.field("startAxis", &GridLayoutGroup::startAxis);
    t.field("constraint", &GridLayoutGroup::constraint);
    t.field("constraintCount", &GridLayoutGroup::constraintCount);
}

} // namespace engine
