/*
 * Keeps a trail's list of recorded world positions and has the component in the ActiveSet of
 * trails while it is enabled.
 */
#include "platform/anim/trail_renderer.h"

#include "platform/anim/active_set.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

void TrailRenderer::reflect(TypeBuilder<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time);
    t.field("startWidth", &TrailRenderer::startWidth);
    t.field("endWidth", &TrailRenderer::endWidth);
    t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.field("emitting", &TrailRenderer::emitting);
    t.field("startColor", &TrailRenderer::startColor);
    t.field("endColor", &TrailRenderer::endColor);
    t.method("clear", &TrailRenderer::clear);
}

void TrailRenderer::onEnable() { ActiveSet<TrailRenderer>::add(this); }
void TrailRenderer::onDisable() { ActiveSet<TrailRenderer>::remove(this); }

Vec3 TrailRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return points_[static_cast<size_t>(index)].position;
}

// Old points go before the emitting check, so a trail that stops emitting still shrinks away. The
// first point is taken at once, later ones at minVertexDistance or more from the newest stored
// point: at 0.1 a step of 0.04 adds nothing, but slow steps add up until one counts.
void TrailRenderer::record() {
    double now = Time::time();
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    if (!emitting) return;
    Vec3 p = transform()->position();
    if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance) points_.push_back({p, now});
}

} // namespace engine
