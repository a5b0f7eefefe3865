/*
 * Centres a shop row by moving its scroll content, and finds children by path. centre measures the
 * world corners and lets shift limit the move, so that both work in world units.
 */
#include "shop/shop_row_view.h"

#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <string>

namespace ShopRowView {

// With d = 50, vMin = 0 and kMin = -30 the content moves right by only 30. With d = -80, vMax =
// 400 and kMax = 450 it moves left by 50.
float shift(float d, float vMin, float vMax, float kMin, float kMax) {
    if (d >= 0.0f) return std::min(d, vMin - kMin);
    return -std::min(-d, kMax - vMax);
}

engine::Routine centre(engine::Ref<engine::RectTransform> row) {
    co_await engine::wait::nextFrame();
    // Tested after the wait, because the row may have been destroyed during that frame.
    if (!row) co_return;
    engine::ScrollRect* scroll = row->gameObject()->getComponentInParent<engine::ScrollRect>();
    engine::RectTransform* view = scroll ? scroll->rectTransform() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!view || !content) co_return;
    engine::Vec3 r[4], v[4], k[4]; // lower-left, upper-left, upper-right, lower-right
    row->getWorldCorners(r);
    view->getWorldCorners(v);
    content->getWorldCorners(k);
    // Corners 0 and 2 are opposite, so their mean x is the centre.
    const float d = (v[0].x + v[2].x) * 0.5f - (r[0].x + r[2].x) * 0.5f;
    engine::Vec3 at = content->position();
    at.x += shift(d, v[0].x, v[2].x, k[0].x, k[2].x);
    content->setPosition(at);
}

engine::Text* textAt(engine::GameObject* from, std::string_view path, std::string_view row) {
    engine::GameObject* go = from ? from->findChild(path) : nullptr;
    engine::Text* text = go ? go->getComponentInChildren<engine::Text>(true) : nullptr;
    if (!text) engine::Log::error(std::string(row) + ": no text at \"" + std::string(path) + "\"");
    return text;
}

// Unlike textAt, a missing object is passed over without a log entry.
void show(engine::GameObject* from, std::string_view path, bool on) {
    if (engine::GameObject* go = from ? from->findChild(path) : nullptr) go->setActive(on);
}

} // namespace ShopRowView
