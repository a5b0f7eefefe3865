#pragma once
// A line drawn as two segments that meet at a movable centre: point1 to centre and point2 to
// centre, each an interface element anchored at its first end, turned along the segment and as
// wide as it is long. Once released the centre springs back to the middle of the two points.
#include "platform/core/core.h"

class LineDrawer : public engine::Component {
public:
    // Fields, in the order the scene data knows them.
    engine::Ref<engine::Transform> point1;
    engine::Ref<engine::Transform> point2;
    engine::Ref<engine::Transform> center;
    /// Children 0 and 1, taken before the first frame.
    engine::Ref<engine::RectTransform> line1;
    engine::Ref<engine::RectTransform> line2;
    bool released = false;

    static void reflect(engine::TypeBuilder<LineDrawer>& t);

    /// Lets the centre go back to the middle (bound in the scene data).
    void reset();
    /// Lays `segment` from the world point `from` to the world point `to`.
    void setLine(engine::RectTransform* segment, engine::Vec2 from, engine::Vec2 to);

    void start() override;
    void lateUpdate() override;
};
