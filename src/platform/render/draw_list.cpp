/*
 * Gathers triangles for the current frame in one shared list that grows until clear is called.
 * Lines become quads, and quads, circles and free triangles all pass through push, which drops
 * anything with fewer than three vertices. OwnerScope swaps a shared current owner, which push
 * copies into world items only, and puts the previous one back when it ends.
 */
#include "platform/render/draw_list.h"

#include <cmath>

namespace engine::render {
namespace {
std::vector<DrawList::Item>& list() {
    static std::vector<DrawList::Item> l;
    return l;
}
Ref<GameObject>& currentOwner() {
    static Ref<GameObject> owner;
    return owner;
}
void push(std::vector<DrawList::Vertex> v, Color c, Space s, const Sprite* sprite, int order, int layer) {
    if (v.size() < 3) return;
    DrawList::Item it;
    it.space = s;
    it.sortingOrder = order;
    it.layer = layer;
    it.sprite = const_cast<Sprite*>(sprite);
    it.color = c;
    it.triangles = std::move(v);
    if (s == Space::World) it.owner = currentOwner();
    list().push_back(std::move(it));
}
} // namespace

void DrawList::line(Vec2 a, Vec2 b, float width, Color color, Space space, int order, int layer) {
    Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(len > 0.0f) || !(width > 0.0f)) return;
    // Half the width is added past both ends. From (0, 0) to (10, 0) with width 2, the corners run
    // from (-1, -1) to (11, 1).
    Vec2 along = d / len * (width * 0.5f);
    Vec2 n{-along.y, along.x};
    Vec2 a0 = a - along, b0 = b + along;
    quad({a0 - n, a0 + n, b0 + n, b0 - n}, color, space, nullptr, order, layer);
}

void DrawList::quad(const std::array<Vec2, 4>& c, Color color, Space space, const Sprite* sprite, int order,
                    int layer) {
    Vertex ll{c[0], {0, 1}}, ul{c[1], {0, 0}}, ur{c[2], {1, 0}}, lr{c[3], {1, 1}};
    // Two triangles share the diagonal from lower left to upper right; items hold no indices, so
    // those two corners are repeated.
    push({ll, ul, ur, ll, ur, lr}, color, space, sprite, order, layer);
}

void DrawList::circle(Vec2 centre, float radius, Color color, Space space, int order, int layer, int segments) {
    if (!(radius > 0.0f)) return;
    segments = segments < 3 ? 3 : segments > 256 ? 256 : segments;
    std::vector<Vertex> v;
    v.reserve(static_cast<size_t>(segments) * 3);
    // Builds a fan of separate slices, each repeating the centre. All vertices share one texture
    // coordinate because circles carry no sprite.
    for (int i = 0; i < segments; ++i) {
        float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
        Vec2 p0 = centre + Vec2(std::cos(a0), std::sin(a0)) * radius;
        Vec2 p1 = centre + Vec2(std::cos(a1), std::sin(a1)) * radius;
        v.push_back({centre, {0.5f, 0.5f}});
        v.push_back({p0, {0.5f, 0.5f}});
        v.push_back({p1, {0.5f, 0.5f}});
    }
    push(std::move(v), color, space, nullptr, order, layer);
}

void DrawList::triangles(std::vector<Vertex> v, Color color, Space space, const Sprite* sprite, int order, int layer) {
    // Drops an incomplete last triangle: 8 vertices become 6.
    v.resize(v.size() / 3 * 3);
    push(std::move(v), color, space, sprite, order, layer);
}

DrawList::OwnerScope::OwnerScope(GameObject* owner) : previous_(currentOwner()) { currentOwner() = owner; }
DrawList::OwnerScope::~OwnerScope() { currentOwner() = previous_; }

const std::vector<DrawList::Item>& DrawList::items() { return list(); }
void DrawList::clear() { list().clear(); }

} // namespace engine::render
