/*
 * Flattens the canvas hierarchies into one list of entries, back to front. The roots are sorted
 * first, then each is walked with parents before children, while opacity, raycast blocking and the
 * clip are handed down. An object's own groups affect its own graphics, but its own mask takes
 * effect only from its children on. The quad test works on the screen corners that the walk stores
 * in each entry.
 */
#include "platform/ui/ui_graphics.h"

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"

#include <algorithm>

namespace engine {
namespace {

// What an object inherits from those above it. It is passed by value, so a change reaches the
// object's subtree but not its siblings.
struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    Rect clip;
    bool clipped = false;
};

std::array<Vec2, 4> screenCorners(RectTransform* rt, Canvas* root) {
    Vec3 w[4];
    rt->getWorldCorners(w);
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = root->worldToScreen(w[i]);
    return out;
}

Rect bounds(const std::array<Vec2, 4>& q) {
    Vec2 lo = q[0], hi = q[0];
    for (auto& p : q) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return Rect::minMax(lo, hi);
}

// Rectangles that don't overlap give an empty one, not a negative size: 0 to 10 with 20 to 30
// gives lo 20 and hi max(20, 10) = 20, so width 0.
Rect intersect(const Rect& a, const Rect& b) {
    Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return Rect::minMax(lo, glm::max(lo, hi));
}

void walk(GameObject* go, Canvas* root, WalkState st, bool isRoot, std::vector<UiGraphics::Entry>& out) {
    if (!go->activeInHierarchy()) return;
    if (!isRoot) {
        // A disabled nested canvas drops its whole subtree, not just its own graphics.
        if (Canvas* nested = go->getComponent<Canvas>(); nested && !nested->enabled()) return;
    }
    // Groups on this object.
    float a = 1.0f;
    bool blocks = true, ignoreParents = false;
    for (CanvasGroup* g : go->getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        a *= std::clamp(g->alpha, 0.0f, 1.0f);
        blocks = blocks && g->blocksRaycasts;
        ignoreParents = ignoreParents || g->ignoreParentGroups;
    }
    // Ignoring the parents restarts opacity and blocking from this object's groups, while the clip
    // still carries on. With 0.5 inherited and 0.8 here the result is 0.8; without the flag it is
    // 0.4.
    if (ignoreParents) {
        st.alpha = a;
        st.blocks = blocks;
    } else {
        st.alpha *= a;
        st.blocks = st.blocks && blocks;
    }
    RectTransform* rt = go->rectTransform();
    bool hideOwn = false;
    if (Mask* m = go->getComponent<Mask>(); m && m->enabled()) hideOwn = !m->showMaskGraphic;
    std::array<Vec2, 4> corners{};
    if (rt) corners = screenCorners(rt, root);
    for (Graphic* g : go->getComponents<Graphic>()) {
        // Without a RectTransform there are no corners to list, but the children are still walked.
        if (!g->enabled() || !rt) continue;
        UiGraphics::Entry e;
        e.graphic = g;
        e.root = root;
        e.corners = corners;
        e.alpha = st.alpha;
        e.blocksRaycasts = st.blocks;
        e.clip = st.clip;
        e.clipped = st.clipped;
        e.hidden = hideOwn;
        out.push_back(e);
    }
    // Masks on this object clip its children.
    bool masks = false;
    if (RectMask2D* m = go->getComponent<RectMask2D>(); m && m->enabled()) masks = true;
    if (Mask* m = go->getComponent<Mask>(); m && m->enabled()) masks = true;
    if (masks && rt) {
        Rect r = bounds(corners);
        // Nested masks can only narrow the clip; the outermost one replaces the screen rectangle.
        st.clip = st.clipped ? intersect(st.clip, r) : r;
        st.clipped = true;
    }
    // Children come after the object's own graphics and so are drawn over them.
    for (int i = 0; i < go->childCount(); ++i) walk(go->child(i), root, st, false, out);
}

} // namespace

bool UiGraphics::contains(const std::array<Vec2, 4>& q, Vec2 p) {
    // An element scaled to nothing (a button shrunk away by its animation) covers no point; every
    // point would lie "on" all four edges of its collapsed corners and pass the test below.
    float twiceArea = 0.0f;
    // Shoelace sum; its sign depends on the winding, so only zero is tested.
    for (size_t i = 0; i < 4; ++i) twiceArea += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    if (twiceArea == 0.0f) return false;
    // Inside a convex quad when on the same side of all four edges (either winding).
    bool pos = false, neg = false;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        // For corners (0,0), (0,10), (10,10), (10,0) the point (5,5) gives -50 at all four edges
        // and is inside; (15,5) gives -150 at the first and +50 at the third and is outside. Zero
        // sets neither flag, so edges count as inside.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
    }
    return !(pos && neg);
}

std::vector<Canvas*> UiGraphics::rootsInDrawOrder() {
    std::vector<Canvas*> roots = Canvas::activeRoots();
    // Lower keys are drawn first: overlays go last, then camera depth decides, then the sorting
    // order. A canvas without a camera counts as depth 0.
    auto key = [](Canvas* c) {
        bool overlay = c->effectiveMode() == Canvas::RenderMode::ScreenSpaceOverlay;
        Camera* cam = c->eventCamera();
        return std::make_tuple(overlay ? 1 : 0, cam ? cam->depth : 0.0f, c->sortingOrder);
    };
    // The stable sort keeps canvases with equal keys in the order activeRoots gave them.
    std::stable_sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return roots;
}

void UiGraphics::collectCanvas(Canvas* root, std::vector<Entry>& out) {
    WalkState st;
    // The clip starts as the whole screen with `clipped` still false, so an entry under no mask
    // holds a usable rectangle.
    st.clip = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    walk(root->gameObject(), root, st, true, out);
}

std::vector<UiGraphics::Entry> UiGraphics::collect() {
    std::vector<Entry> out;
    for (Canvas* c : rootsInDrawOrder()) collectCanvas(c, out);
    return out;
}

} // namespace engine
