/*
 * Computes an element's rectangle and local position from its anchors, pivot, anchored position
 * and size delta each time they are read, asking up the parent chain. Setters only store the
 * inputs and mark the transform changed. Those that can alter the size also notify the components
 * of this element and of the rectangles below it, while moving the element or its pivot does not.
 */
#include "platform/core/rect_transform.h"

namespace engine {

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.base<Transform>();
    t.field("anchorMin", &RectTransform::anchorMin_);
    t.field("anchorMax", &RectTransform::anchorMax_);
    t.field("pivot", &RectTransform::pivot_);
    t.field("anchoredPosition", &RectTransform::anchoredPosition_);
    t.field("sizeDelta", &RectTransform::sizeDelta_);
    t.field("z", &RectTransform::z_);
}

// Recurses through rect() up to the first parent that is no RectTransform, so the cost grows with
// depth.
Rect RectTransform::parentRect() const {
    if (GameObject* p = gameObject() ? gameObject()->parent() : nullptr) {
        if (auto* rt = dynamic_cast<RectTransform*>(p->transform())) return rt->rect();
    }
    return {};
}

// The point the anchored position is measured from: the pivot's fraction of the way between the
// anchors. With a parent from x -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, and pivot
// 0.5 gives 0.
Vec2 RectTransform::anchorReference(const Rect& parent) const {
    Vec2 lo = parent.min() + anchorMin_ * parent.size();
    Vec2 hi = parent.min() + anchorMax_ * parent.size();
    return lo + (hi - lo) * pivot_;
}

Rect RectTransform::rectWithin(const Rect& parent) const {
    // The size delta is added to the span between the anchors: a parent 200 wide, anchors 0.25 and
    // 0.75 and a delta of 20 give 120. With equal anchors the delta is the size itself.
    Vec2 size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 RectTransform::localPositionWithin(const Rect& parent) const {
    Vec2 ref = anchorReference(parent);
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, z_};
}

Rect RectTransform::rect() const { return rectWithin(parentRect()); }

Vec3 RectTransform::localPosition() const { return localPositionWithin(parentRect()); }

// Inverse of localPositionWithin: the anchored position is solved for, so reading the local
// position back gives p under the present parent rectangle.
void RectTransform::setLocalPosition(const Vec3& p) {
    Vec2 ref = anchorReference(parentRect());
    anchoredPosition_ = Vec2(p.x, p.y) - ref;
    z_ = p.z;
    localPosition_ = p;
    markChanged();
}

void RectTransform::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    markChanged();
    notifyDimensionsChanged();
}
void RectTransform::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    markChanged();
    notifyDimensionsChanged();
}
void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    markChanged();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    markChanged();
}
void RectTransform::setAnchoredPosition3D(Vec3 v) {
    anchoredPosition_ = {v.x, v.y};
    z_ = v.z;
    markChanged();
}
void RectTransform::setSizeDelta(Vec2 v) {
    // An unchanged size sends no notification, so a listener that sets the same size again does
    // not start another round.
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    markChanged();
    notifyDimensionsChanged();
}

// Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, size delta 100
// and anchored position 0, going from -50 to -30 gives delta 80 and position 10, so the upper
// offset stays 50.
void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vec2(1, 1) - pivot_);
    markChanged();
    notifyDimensionsChanged();
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    markChanged();
    notifyDimensionsChanged();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect p = parentRect();
    Vec2 sd = sizeDelta_;
    // Solves the size formula for the delta: a size of 150 in a parent 200 wide with anchors 0 and
    // 1 needs -50.
    sd[i] = size - p.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(sd);
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Places the pivot, not the edge. From the right with inset 10, size 40 and pivot 0.5 the
    // result is -30, so the element spans -50 to -10 from that edge.
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    markChanged();
    notifyDimensionsChanged();
}

void RectTransform::getLocalCorners(Vec3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.y, 0};
}

void RectTransform::getWorldCorners(Vec3 corners[4]) const {
    getLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transformPoint(corners[i]);
}

void RectTransform::notifyDimensionsChanged() {
    GameObject* go = gameObject();
    if (!go || go->isTemplate()) return;
    // Handles are collected before any callback runs, because a callback may add or destroy
    // components; a destroyed one then reads as empty and is skipped.
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < go->componentCount(); ++i) targets.emplace_back(go->componentAt(i));
    for (auto& c : targets)
        if (c && c->isActiveAndEnabled()) c->onRectTransformDimensionsChange();
    for (int i = 0; i < go->childCount(); ++i)
        if (auto* rt = dynamic_cast<RectTransform*>(go->child(i)->transform())) rt->notifyDimensionsChanged();
}

} // namespace engine
