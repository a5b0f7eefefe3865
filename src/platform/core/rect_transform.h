#pragma once
// The placement of an interface element: anchors in the parent's rectangle, a pivot, an anchored
// position and a size delta. The local position follows from them whenever the parent is a
// RectTransform, so an element stays in place when its parent (a canvas on a screen of another
// size) is resized. Without a RectTransform parent the anchored position is the local position.
#include "platform/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { isRect_ = true; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, z_}; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    /// Changing the pivot keeps the anchored position, so the rectangle moves around it.
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setAnchoredPosition3D(Vec3 v);
    void setSizeDelta(Vec2 v);

    /// Lower-left corner relative to the lower-left anchor; upper-right relative to the upper-right.
    Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1, 1) - pivot_); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    /// The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    /// Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
    void setSizeWithCurrentAnchors(Axis axis, float size);
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// World corners: lower-left, upper-left, upper-right, lower-right.
    void getWorldCorners(Vec3 corners[4]) const;
    void getLocalCorners(Vec3 corners[4]) const;

    Vec3 localPosition() const override;
    void setLocalPosition(const Vec3& p) override;

    /// rect() and localPosition() for a given parent rectangle: a walk down a deep tree carries
    /// each parent's rectangle instead of asking every level for its whole chain again.
    Rect rectWithin(const Rect& parent) const;
    Vec3 localPositionWithin(const Rect& parent) const;

    static void reflect(TypeBuilder<RectTransform>& t);

    /// Tells this element and the elements below it that their rectangles may have changed size.
    void notifyDimensionsChanged();

private:
    /// The parent's rectangle, or an empty one at the origin when the parent is no RectTransform.
    Rect parentRect() const;
    Vec2 anchorReference(const Rect& parent) const;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    float z_ = 0.0f;
};

} // namespace engine
