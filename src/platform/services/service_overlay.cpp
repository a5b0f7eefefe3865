/*
 * Keeps a single overlay state and turns it into screen-space shapes at each submitDrawing. show
 * replaces the state whoever held it, while update and hide act only when the caller's owner
 * string matches, so late work of a replaced owner cannot disturb its successor. Drawing leaves
 * the state unchanged and stacks its layers by raising the order from kSortingOrder.
 */
#include "platform/services/service_overlay.h"

#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/render/draw_list.h"

#include <algorithm>

namespace engine::services {
namespace {
ServiceOverlay::State& state() {
    static ServiceOverlay::State s;
    return s;
}
} // namespace

const ServiceOverlay::State& ServiceOverlay::current() { return state(); }

void ServiceOverlay::show(std::string owner, std::string title, std::string text) {
    Log::info("Overlay shown: " + title);
    state() = {true, std::move(owner), std::move(title), std::move(text), 0.0f};
}

void ServiceOverlay::update(const std::string& owner, std::string text, float progress) {
    State& s = state();
    if (!s.visible || s.owner != owner) return;
    s.text = std::move(text);
    // Clamped so that the filled part stays inside its track: 1.2 becomes 1, -0.1 becomes 0.
    s.progress = progress < 0 ? 0.0f : (progress > 1 ? 1.0f : progress);
}

void ServiceOverlay::hide(const std::string& owner) {
    State& s = state();
    if (!s.visible || s.owner != owner) return;
    // Logged before the reset, which wipes the title.
    Log::info("Overlay closed: " + s.title);
    s = State{};
}

void ServiceOverlay::clear() { state() = State{}; }

void ServiceOverlay::submitDrawing() {
    const State& s = state();
    if (!s.visible) return;
    using render::DrawList;
    using render::Space;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    auto rect = [](float x0, float y0, float x1, float y1, Color c, int order) {
        DrawList::quad({Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}}, c, Space::Screen, nullptr, order);
    };
    const int o = kSortingOrder;
    rect(0, 0, w, h, Color(0.02f, 0.02f, 0.04f, 0.92f), o);
    // On a 1000 by 500 screen the panel spans x 200 to 800 and y 100 to 400; the title band takes
    // y 360 to 400.
    const float px0 = w * 0.2f, px1 = w * 0.8f, py0 = h * 0.2f, py1 = h * 0.8f;
    rect(px0, py0, px1, py1, Color(0.13f, 0.15f, 0.24f, 1.0f), o + 1);
    rect(px0, py1 - h * 0.08f, px1, py1, Color(0.25f, 0.45f, 0.85f, 1.0f), o + 2); // title band

    const Vec2 centre{w * 0.5f, h * 0.5f};
    if (s.owner == "ads") {
        const float r = std::min(w, h) * 0.1f;
        DrawList::circle(centre, r, Color(1, 1, 1, 0.15f), Space::Screen, o + 2);
        DrawList::triangles({{Vec2{centre.x - r * 0.4f, centre.y - r * 0.5f}, {}},
                             {Vec2{centre.x - r * 0.4f, centre.y + r * 0.5f}, {}},
                             {Vec2{centre.x + r * 0.55f, centre.y}, {}}},
                            Color::white(), Space::Screen, nullptr, o + 3);
    } else {
        // Two lines hold one '\n', hence the added one; empty text still gives one bar.
        const int lines = static_cast<int>(std::count(s.text.begin(), s.text.end(), '\n')) + 1;
        // Ten bars fit: the last one ends at 0.245 of the height, above the panel's lower edge at
        // 0.2.
        for (int i = 0; i < std::min(lines, 10); ++i) {
            const float top = py1 - h * 0.12f - static_cast<float>(i) * h * 0.045f;
            rect(px0 + w * 0.05f, top - h * 0.03f, px1 - w * 0.05f, top, Color(1, 1, 1, 0.12f), o + 2);
        }
    }
    // At 0 not even the track is drawn; at 0.25 the fill covers its left quarter, one order above
    // it.
    if (s.progress > 0) {
        const float bx0 = px0 + w * 0.05f, bx1 = px1 - w * 0.05f, by0 = py0 + h * 0.05f, by1 = by0 + h * 0.025f;
        rect(bx0, by0, bx1, by1, Color(1, 1, 1, 0.2f), o + 2);
        rect(bx0, by0, bx0 + (bx1 - bx0) * s.progress, by1, Color(1.0f, 0.8f, 0.2f, 1.0f), o + 3);
    }
}

} // namespace engine::services
