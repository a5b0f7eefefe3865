#pragma once
// A scroll view: dragging inside it moves `content` within `viewport` (its own rectangle when
// unset) along the enabled axes. Clamped and Elastic both keep the content covering the view
// (no elastic overshoot, no inertia); a content smaller than the view sits at its top and left.
// Normalised position: (0, 0) shows the content's lower-left end, (1, 1) its upper-right end.
// The content is expected to be a direct child of the viewport.
#include "platform/core/event.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Raised with the normalised position whenever the content moved.
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }
    bool isDragging() const { return dragging_; }
    /// Stops any movement (there is no inertia; kept for callers that expect it).
    void stopMovement() {}

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void lateUpdate() override;
    void onDisable() override { dragging_ = false; }

    static void reflect(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* view() const;
    /// Content and view bounds in the view's local space.
    bool bounds(Rect& contentBounds, Rect& viewBounds) const;
    /// Moves the content by a vector in the view's local space.
    void moveContent(Vec2 localDelta);
    void clamp();
    bool dragging_ = false;
};

} // namespace engine
