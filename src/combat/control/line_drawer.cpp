/*
 * Lays out both segments afresh each frame in lateUpdate, from the current world positions of the
 * two ends and the centre. While released is false the centre stays wherever other code puts it;
 * once reset has set the flag, nothing here clears it again.
 */
#include "combat/control/line_drawer.h"

#include "foundation/utilities/universal_func.h"

void LineDrawer::reflect(engine::TypeBuilder<LineDrawer>& t) {
    t.field("point1", &LineDrawer::point1);
    t.field("point2", &LineDrawer::point2);
    t.field("center", &LineDrawer::center);
    t.field("line1", &LineDrawer::line1);
    t.field("line2", &LineDrawer::line2);
    t.field("released", &LineDrawer::released);
    t.method("reset", &LineDrawer::reset);
}

void LineDrawer::reset() { released = true; }

void LineDrawer::start() {
    auto childRect = [this](int index) -> engine::RectTransform* {
        engine::GameObject* go = gameObject()->child(index);
        return go ? go->rectTransform() : nullptr;
    };
    line1 = childRect(0);
    line2 = childRect(1);
    if (!line1 || !line2)
        engine::Log::error("Line drawer \"" + gameObject()->name() + "\" needs two interface children as its segments");
}

void LineDrawer::setLine(engine::RectTransform* segment, engine::Vec2 from, engine::Vec2 to) {
    if (!segment) return;
    // Both ends are converted first, so angle and width are in the units the segment, a direct
    // child, is placed in. Local ends (0,0) and (30,40) give a width of 50.
    engine::Vec2 a(transform()->inverseTransformPoint({from, 0}));
    engine::Vec2 b(transform()->inverseTransformPoint({to, 0}));
    segment->setLocalPosition({a, 0});
    segment->setLocalEulerAngles({0, 0, UniversalFunc::vector2ToAngle(b - a)});
    segment->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, glm::length(b - a));
}

void LineDrawer::lateUpdate() {
    if (!point1 || !point2 || !center) return;
    // Has to come before c is read, or the segments would meet at the old centre for this frame.
    if (released) center->setPosition((point1->position() + point2->position()) * 0.5f);
    engine::Vec2 c(center->position());
    setLine(line1.get(), engine::Vec2(point1->position()), c);
    setLine(line2.get(), engine::Vec2(point2->position()), c);
}
