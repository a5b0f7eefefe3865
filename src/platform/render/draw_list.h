#pragma once
// Simple geometry that other parts of the engine submit for the current frame: lines,
// particles, trails, debug shapes. Everything submitted before the frame's drawing is drawn
// once and then dropped, so submit again every frame (from update, lateUpdate or an animation
// hook).
//
//   render::DrawList::line(a, b, width, color);                        // world units
//   render::DrawList::circle(centre, radius, color, Space::Screen);    // screen pixels, y up
//   render::DrawList::quad({ll, ul, ur, lr}, color, Space::World, sprite);
//
// World items are drawn by every camera whose culling mask holds the item's layer, sorted
// together with the sprite renderers by sorting order (items after sprites of the same order).
// A world item submitted for an object below a canvas (DrawList::OwnerScope) is drawn with that
// canvas instead, in its hierarchy order, whatever the canvas's mode: a burst inside the field
// lies over the backdrop drawn before it and under the interface drawn after it.
// Screen items are drawn over everything, after the overlay canvases, by sorting order.
#include "platform/assets/sprite.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <array>
#include <vector>

namespace engine::render {

enum class Space { World, Screen };

class DrawList {
public:
    struct Vertex {
        Vec2 position; // world units or screen pixels (y up), by the item's space
        Vec2 uv;       // texture fraction, (0, 0) the top-left of the sprite
    };
    struct Item {
        Space space = Space::World;
        int sortingOrder = 0;
        int layer = 0;
        Ref<Sprite> sprite; // none: a plain colour
        Color color;
        std::vector<Vertex> triangles; // three vertices each
        /// The object the item belongs to (none: free geometry, drawn by the cameras).
        Ref<GameObject> owner;
    };

    /// While one lives, submitted items belong to `owner` (scopes nest).
    class OwnerScope {
    public:
        explicit OwnerScope(GameObject* owner);
        ~OwnerScope();
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        Ref<GameObject> previous_;
    };

    /// A segment `width` wide (in the item's units) with square ends.
    static void line(Vec2 a, Vec2 b, float width, Color color, Space space = Space::World, int sortingOrder = 0,
                     int layer = 0);
    /// A four-cornered shape: lower-left, upper-left, upper-right, lower-right; a sprite fills it.
    static void quad(const std::array<Vec2, 4>& corners, Color color, Space space = Space::World,
                     const Sprite* sprite = nullptr, int sortingOrder = 0, int layer = 0);
    static void circle(Vec2 centre, float radius, Color color, Space space = Space::World, int sortingOrder = 0,
                       int layer = 0, int segments = 24);
    /// Any triangles (three vertices each).
    static void triangles(std::vector<Vertex> vertices, Color color, Space space = Space::World,
                          const Sprite* sprite = nullptr, int sortingOrder = 0, int layer = 0);

    static const std::vector<Item>& items();
    /// Drops everything submitted (after each frame's drawing, and on reset).
    static void clear();
};

} // namespace engine::render
