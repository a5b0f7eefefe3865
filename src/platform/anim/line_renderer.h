#pragma once
// A polyline for drawing: points in world space (or in the object's space without
// `useWorldSpace`), widths, colours and a texture offset that scrolls the line's texture
// (animated aiming lines move it each frame). It simulates nothing; it is drawn every frame
// while enabled on an active object.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f; // units
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    /// Offset of the line's texture along (x) and across (y) the line, in texture repeats.
    Vec2 textureOffset{0, 0};
    /// Texture repeats along (x) and across (y) the line; the simple line drawing ignores it.
    Vec2 textureScale{1, 1};

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows with copies of the last point (or the origin), or cuts.
    void setPositionCount(int count);
    /// Out of range indices are ignored (logged).
    void setPosition(int index, const Vec3& position);
    Vec3 getPosition(int index) const;
    void setPositions(const std::vector<Vec3>& points) { positions = points; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<LineRenderer>& t);
};

} // namespace engine
