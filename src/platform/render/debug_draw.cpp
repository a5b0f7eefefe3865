/*
 * Keeps timed line segments in one list and passes them to the draw list whenever submitLines
 * runs. Lines are submitted before the expired ones are erased, so even a line with no duration is
 * drawn once. Outside debug builds nothing is stored.
 */
#include "platform/render/debug_draw.h"

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/render/draw_list.h"

#include <vector>

namespace engine {
namespace {
struct DebugLine {
    Vec3 a, b;
    Color color;
    double until;
};
std::vector<DebugLine>& lines() {
    static std::vector<DebugLine> l;
    return l;
}
} // namespace

void Debug::drawLine(Vec3 from, Vec3 to, Color color, float seconds) {
    if (!Application::isDebugBuild()) return;
    // A negative duration counts as zero, so the deadline never lies before the call.
    lines().push_back({from, to, color, Time::realtimeSinceStartup() + (seconds > 0 ? seconds : 0.0)});
}

void Debug::submitLines() {
    double now = Time::realtimeSinceStartup();
    auto& l = lines();
    for (const DebugLine& d : l)
        render::DrawList::line({d.a.x, d.a.y}, {d.b.x, d.b.y}, kLineWidth, d.color, render::Space::World, 1 << 20);
    // A line lives through the frame it was drawn in and until its time is up.
    std::erase_if(l, [now](const DebugLine& d) { return d.until <= now; });
}

int Debug::lineCount() { return static_cast<int>(lines().size()); }
void Debug::clear() { lines().clear(); }

} // namespace engine
