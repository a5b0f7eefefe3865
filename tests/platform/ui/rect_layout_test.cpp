/*
 * Checks the layout arithmetic end to end: elements are placed under a scaled canvas, layout is
 * run, and the resulting screen corners and sizes are compared with hand-computed numbers.
 * Anchored elements come from a table that is laid out at two screen sizes, while the layout
 * groups and the scaler have tests of their own. Rects and corners are read after
 * ui::refreshLayout() or a frame, since that is when new placements and screen sizes take effect.
 */
#include "ui_fixture.h"

#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/vertical_layout_group.h"

using namespace engine;
using namespace uitest;

namespace {

struct RectCase {
    const char* name;
    bool nested; // under the "A" element instead of the canvas
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    // Screen corners (lower-left, upper-right) at 1280x720 and at 2560x720 (scale 2, canvas 1280x360).
    Vec2 ll720, ur720, llWide, urWide;
};

// Worked through for "point centre": the anchor is the canvas centre (640, 360), the position
// moves the pivot to (740, 410), and half of 200x100 on either side gives (640, 360) to (840,
// 460). On the wide screen the centre is (640, 180), so the lower-left is (640, 180) in canvas
// units and (1280, 360) after the scale of 2. With stretched anchors the size is added to the
// parent's span, so -20 leaves 1260 of 1280.
const RectCase kCases[] = {
    {"point centre",
     false,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {200, 100},
     {640, 360},
     {840, 460},
     {1280, 360},
     {1680, 560}},
    {"stretch both",
     false,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {10, 20},
     {1270, 700},
     {20, 40},
     {2540, 680}},
    {"top-left point",
     false,
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -10},
     {100, 50},
     {10, 660},
     {110, 710},
     {20, 600},
     {220, 700}},
    {"bottom stretch",
     false,
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 5},
     {-100, 60},
     {50, 5},
     {1230, 65},
     {100, 10},
     {2460, 130}},
    {"nested stretch",
     true,
     {0, 0},
     {1, 1},
     {0, 0},
     {0, 0},
     {-10, -10},
     {640, 360},
     {830, 450},
     {1280, 360},
     {1660, 540}},
    {"nested corner",
     true,
     {1, 0},
     {1, 0},
     {1, 0},
     {-5, 5},
     {20, 20},
     {815, 365},
     {835, 385},
     {1630, 370},
     {1670, 410}},
};

// Corner 0 is the lower-left and corner 2 the upper-right, which is enough to pin an unrotated
// rect. The name and screen label tell which table row failed, as the checks sit in a shared
// helper.
void expectCorners(RectTransform* rt, Vec2 ll, Vec2 ur, const char* name, const char* screen) {
    Vec3 c[4];
    rt->getWorldCorners(c);
    EXPECT_NEAR(c[0].x, ll.x, 1e-3f) << name << " @" << screen;
    EXPECT_NEAR(c[0].y, ll.y, 1e-3f) << name << " @" << screen;
    EXPECT_NEAR(c[2].x, ur.x, 1e-3f) << name << " @" << screen;
    EXPECT_NEAR(c[2].y, ur.y, 1e-3f) << name << " @" << screen;
}

class SizeWatcher : public Component {
public:
    int changes = 0;
    void onRectTransformDimensionsChange() override { ++changes; }
};

} // namespace

TEST_F(UiTest, RectTransformCasesThroughCanvasAtTwoScreenSizes) {
    Canvas* canvas = makeCanvas(0, 0.0f); // keeps the reference width
    // Same placement as "point centre", so the nested rows are measured from a parent covering
    // (640, 360) to (840, 460). "nested corner" hangs off its lower-right corner (840, 360).
    GameObject* a = GameObject::create("A", canvas->gameObject(), true);
    place(a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100});
    // Filled in table order, so rts[i] belongs to kCases[i] in both passes.
    std::vector<RectTransform*> rts;
    for (const RectCase& k : kCases) {
        GameObject* go = GameObject::create(k.name, k.nested ? a : canvas->gameObject(), true);
        rts.push_back(place(go, k.anchorMin, k.anchorMax, k.pivot, k.pos, k.size));
    }
    ui::refreshLayout();
    EXPECT_EQ(canvas->rectTransform()->size(), Vec2(1280, 720));
    for (size_t i = 0; i < rts.size(); ++i)
        expectCorners(rts[i], kCases[i].ll720, kCases[i].ur720, kCases[i].name, "1280x720");

    // The same elements are laid out again rather than rebuilt. Matching the width gives a scale
    // of 2560 / 1280 = 2, which leaves 720 / 2 = 360 units of height.
    Screen::setResolution(2560, 720);
    ui::refreshLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->rectTransform()->size(), Vec2(1280, 360));
    for (size_t i = 0; i < rts.size(); ++i)
        expectCorners(rts[i], kCases[i].llWide, kCases[i].urWide, kCases[i].name, "2560x720");
}

TEST_F(UiTest, ScalerMatchAndConstantPixelSize) {
    // The scaler needs no canvas here because computeScale takes the screen size as arguments. The
    // reference resolution is left at its default; against 1280x720 the width ratio is 2 and the
    // height ratio 1.
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.computeScale(2560, 720), std::sqrt(2.0f), 1e-5f); // mean of 2 and 1 in log space
    // A match of 1 follows the height alone, and 720 / 720 is 1 however wide the screen is.
    s.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(s.computeScale(2560, 720), 1.0f, 1e-6f);
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 0.0f; // never 0
    EXPECT_GT(s.computeScale(1280, 720), 0.0f);
}

TEST_F(UiTest, ScreenResizeResizesAndNotifiesStretchedElements) {
    Canvas* canvas = makeCanvas();
    GameObject* stretched = GameObject::create("S", canvas->gameObject(), true);
    place(stretched, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* w = stretched->addComponent<SizeWatcher>();
    GameObject* fixed = GameObject::create("F", canvas->gameObject(), true);
    place(fixed, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});

    frame();
    // The baseline is taken after the first frame, because the initial layout may already have
    // notified the watcher.
    int before = w->changes;
    // The width is unchanged, so the scale stays 1 and the canvas only grows in height to 1024. A
    // zero size delta makes the stretched element match it exactly.
    Screen::setResolution(1280, 1024);
    frame();
    EXPECT_GT(w->changes, before);
    EXPECT_EQ(stretched->rectTransform()->size(), Vec2(1280, 1024));
    // A point-anchored element keeps its size.
    EXPECT_EQ(fixed->rectTransform()->size(), Vec2(10, 10));
}

TEST_F(UiTest, LayoutGroupsPlaceChildren) {
    Canvas* canvas = makeCanvas();
    GameObject* row = GameObject::create("Row", canvas->gameObject(), true);
    // Zero anchors, pivot and position put the row's lower-left at the screen origin, so the
    // expected corners below can be read as offsets inside the row.
    place(row, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
    auto* h = row->addComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding.left = 5;
    // With no forced expansion the kids stay packed at 50 + 10 = 60 units apart, giving left edges
    // of 5, 65 and 125.
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleLeft;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i) {
        GameObject* k = GameObject::create(std::string("K").append(std::to_string(i)), row, true);
        // The centred anchors and zero position are just a starting point; the group moves the
        // kids and keeps their 50x20 size.
        kids.push_back(place(k, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}));
    }
    GameObject::create("Hidden", row, true)->setActive(false);
    ui::refreshLayout();
    Vec3 c[4];
    kids[0]->getWorldCorners(c);
    EXPECT_NEAR(c[0].x, 5, 1e-3f);
    EXPECT_NEAR(c[0].y, 40, 1e-3f); // centred in 100 high
    kids[2]->getWorldCorners(c);
    EXPECT_NEAR(c[0].x, 5 + 2 * 60, 1e-3f);

    GameObject* col = GameObject::create("Col", canvas->gameObject(), true);
    place(col, {0, 0}, {0, 0}, {0, 0}, {500, 0}, {100, 300});
    auto* v = col->addComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    v->childControlWidth = true;
    v->spacing = 5;
    RectTransform* first = place(GameObject::create("V0", col, true), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 {10, 40});
    RectTransform* second = place(GameObject::create("V1", col, true), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {10, 40});
    ui::refreshLayout();
    first->getWorldCorners(c);
    EXPECT_NEAR(c[2].y, 300, 1e-3f);          // from the top
    EXPECT_NEAR(c[2].x - c[0].x, 100, 1e-3f); // controlled width fills the column
    second->getWorldCorners(c);
    // V0 occupies 300 down to 260, and the spacing of 5 puts the top of V1 at 255.
    EXPECT_NEAR(c[2].y, 255, 1e-3f);

    GameObject* grid = GameObject::create("Grid", canvas->gameObject(), true);
    place(grid, {0, 0}, {0, 0}, {0, 0}, {700, 0}, {250, 300});
    auto* g = grid->addComponent<GridLayoutGroup>();
    // Two columns need 100 + 10 + 100 = 210 of the 250 units available, while three would need
    // 320.
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(
            place(GameObject::create("G", grid, true), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    ui::refreshLayout();
    // Index 3 is one step right and one step down: 100 + 10 = 110 across from 700, and 50 + 10 =
    // 60 below the top at 300.
    cells[3]->getWorldCorners(c); // two columns fit: row 1, column 1
    EXPECT_NEAR(c[0].x, 700 + 110, 1e-3f);
    EXPECT_NEAR(c[2].y, 300 - 60, 1e-3f);
    // The grid imposes its cell size over the 1x1 given at creation, also on the lone cell in the
    // last row.
    EXPECT_EQ(cells[4]->size(), Vec2(100, 50));
}
