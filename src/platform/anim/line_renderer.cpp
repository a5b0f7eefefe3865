/*
 * Guards changes to the point list and keeps the component in ActiveSet while it is enabled, which
 * is where EffectDrawer finds the lines to draw.
 */
#include "platform/anim/line_renderer.h"

#include "platform/anim/active_set.h"
#include "platform/core/log.h"

#include <algorithm>

namespace engine {

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions);
    t.field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth);
    t.field("widthMultiplier", &LineRenderer::widthMultiplier);
    t.field("startColor", &LineRenderer::startColor);
    t.field("endColor", &LineRenderer::endColor);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
    t.field("textureOffset", &LineRenderer::textureOffset);
    t.field("textureScale", &LineRenderer::textureScale);
}

void LineRenderer::onEnable() { ActiveSet<LineRenderer>::add(this); }
void LineRenderer::onDisable() { ActiveSet<LineRenderer>::remove(this); }

void LineRenderer::setPositionCount(int count) {
    count = std::max(0, count);
    // Copied before the resize, which may move or drop the last point. Growing {A, B} to 4 gives
    // {A, B, B, B}; the repeated points add no length, so the drawn line looks the same until they
    // are set.
    Vec3 fill = positions.empty() ? Vec3(0) : positions.back();
    positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::setPosition(int index, const Vec3& position) {
    // The list never grows here, so call setPositionCount first.
    if (index < 0 || index >= positionCount()) {
        Log::error("LineRenderer.setPosition: index " + std::to_string(index) + " outside 0.." +
                   std::to_string(positionCount() - 1));
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    // Unlike setPosition this logs nothing, and the origin returned can't be told from a real
    // point there.
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions[static_cast<size_t>(index)];
}

} // namespace engine
