/*
 * Lays a line between two movable ends. UpdateLine reads their positions afresh on each call, so
 * other code moves the beam just by moving LazerStart and LazerEnd.
 */
#include "combat/skills/lazer_controller.h"

#include <cmath>

void LazerController::reflect(engine::TypeBuilder<LazerController>& t) {
    t.field("beamEndOffset", &LazerController::beamEndOffset);
    t.field("textureScrollSpeed", &LazerController::textureScrollSpeed);
    t.field("textureLengthScale", &LazerController::textureLengthScale);
    t.field("LazerStart", &LazerController::LazerStart);
    t.field("LazerEnd", &LazerController::LazerEnd);
    t.field("LazerLine", &LazerController::LazerLine);
    t.method("UpdateLine", &LazerController::UpdateLine);
}

void LazerController::UpdateLine() {
    engine::Transform* a = LazerStart.get();
    engine::Transform* b = LazerEnd.get();
    engine::LineRenderer* line = LazerLine.get();
    if (!a || !b || !line) return;
    engine::Vec3 from = a->position(), to = b->position();
    line->setPositionCount(2);
    line->setPosition(0, from);
    line->setPosition(1, to);
    // In the plane, "looking at" the other end turns each end's +x towards it.
    engine::Vec3 d = to - from;
    // Ends at the same place in the plane give no direction, so they keep their rotation.
    if (d.x != 0.0f || d.y != 0.0f) {
        float degrees = std::atan2(d.y, d.x) * 57.29578f;
        a->setRotation(engine::math::rotationZ(degrees));
        b->setRotation(engine::math::rotationZ(degrees + 180.0f));
    }
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A length of 12 with a scale of 3 gives 4 repeats. A scale of 0 would divide by zero, so the
    // texture scale is then left alone.
    if (textureLengthScale != 0.0f) line->textureScale = {length / textureLengthScale, 1.0f};
    // At speed 8, a frame of 0.02 s moves the offset by -0.16.
    line->textureOffset.x -= engine::Time::deltaTime() * textureScrollSpeed;
}
