/*
 * Compares the content's box with the view's rectangle in the view's local space and corrects the
 * content's anchored position by the difference. A drag moves the content, clamps it and then
 * raises the event, so listeners get the corrected position. Between drags lateUpdate clamps every
 * frame, which catches content that was resized or moved by other code. The clamp itself raises no
 * event.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace engine {

RectTransform* ScrollRect::view() const { return viewport ? viewport.get() : rectTransform(); }

// Gives false when there is no content or no view, and the outputs must not be used then. The
// content's box is the axis-aligned one around its four corners, so rotated or scaled content is
// measured by its extent in the view.
bool ScrollRect::bounds(Rect& c, Rect& v) const {
    RectTransform* vp = view();
    if (!content || !vp) return false;
    Vec3 w[4];
    content->getWorldCorners(w);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& p : w) {
        Vec3 l = vp->inverseTransformPoint(p);
        lo = glm::min(lo, Vec2(l));
        hi = glm::max(hi, Vec2(l));
    }
    c = Rect::minMax(lo, hi);
    v = vp->rect();
    return true;
}

// `d` is converted as a vector, not a point, so the positions of the transforms don't add to it.
void ScrollRect::moveContent(Vec2 d) {
    if (!content || d == Vec2(0, 0)) return;
    RectTransform* vp = view();
    // From the view's space to the content parent's space.
    Vec3 world = vp->transformVector({d.x, d.y, 0});
    Vec3 local = world;
    if (Transform* p = content->parent()) local = p->inverseTransformVector(world);
    content->setAnchoredPosition(content->anchoredPosition() + Vec2(local.x, local.y));
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!bounds(c, v)) return {0, 0};
    // The share of the excess length that lies before the view's lower edge. Content from -50 with
    // length 300 in a view from 0 with length 100 gives (0 + 50) / (300 - 100) = 0.25. Content
    // that fits gives 0 or 1, which also avoids dividing by zero.
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    Rect c, v;
    if (!bounds(c, v)) return;
    Vec2 d{0, 0};
    // Solves the formula of normalizedPosition for the content's edge: 0.25 with an excess of 200
    // puts it at 0 - 0.25 * 200 = -50. An axis whose content fits is not moved.
    if (c.width > v.width) d.x = (v.x - n.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) d.y = (v.y - n.y * (c.height - v.height)) - c.y;
    if (d == Vec2(0, 0)) return;
    moveContent(d);
    onValueChanged.raise(normalizedPosition());
}

void ScrollRect::clamp() {
    if (movementType == MovementType::Unrestricted) return;
    Rect c, v;
    if (!bounds(c, v)) return;
    Vec2 d{0, 0};
    if (horizontal) {
        // Larger content may leave no gap at either end: from 20 to 320 in a view from 0 to 100 it
        // moves by -20.
        if (c.width <= v.width) d.x = v.x - c.x; // left-aligned
        else if (c.x > v.x) d.x = v.x - c.x;
        else if (c.xMax() < v.xMax()) d.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        // y points up, so the top edges are the ones compared.
        if (c.height <= v.height) d.y = v.yMax() - c.yMax(); // top-aligned
        else if (c.y > v.y) d.y = v.y - c.y;
        else if (c.yMax() < v.yMax()) d.y = v.yMax() - c.yMax();
    }
    // Skips rounding residue, so content at rest isn't nudged every frame.
    if (glm::length(d) > 1e-4f) moveContent(d);
}

void ScrollRect::onBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::onDrag(PointerEventData& data) {
    // onDisable clears the flag, so later drag events do nothing until a new onBeginDrag.
    if (!dragging_ || !content) return;
    Canvas* canvas = getComponentInParent<Canvas>();
    RectTransform* vp = view();
    Vec3 a, b;
    // Both ends of the movement are converted and subtracted, which turns pixels into a world
    // vector with the canvas origin cancelled out.
    if (canvas) {
        a = canvas->screenToWorld(data.position - data.delta);
        b = canvas->screenToWorld(data.position);
    } else {
        a = {data.position - data.delta, 0};
        b = {data.position, 0};
    }
    Vec3 l = vp->inverseTransformVector(b - a);
    Vec2 d{horizontal ? l.x : 0.0f, vertical ? l.y : 0.0f};
    if (d == Vec2(0, 0)) return;
    moveContent(d);
    clamp();
    onValueChanged.raise(normalizedPosition());
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::lateUpdate() {
    if (!dragging_) clamp();
}

void ScrollRect::reflect(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content);
    t.field("viewport", &ScrollRect::viewport);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.field("movementType", &ScrollRect::movementType);
    t.field("onValueChanged", &ScrollRect::onValueChanged);
    t.method("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);
    t.method("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
}

} // namespace engine
