#pragma once
// A fading trail behind a moving object: the object's world position is recorded each frame (in
// the animation phase, when it moved at least `minVertexDistance`) and points older than `time`
// seconds of game time drop off. EffectDrawer draws `points()`.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {

class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 position;
        double time; // game seconds when recorded
    };

    float time = 5.0f;       // seconds a point lives
    float startWidth = 1.0f; // units
    float endWidth = 0.0f;
    float minVertexDistance = 0.1f; // units
    bool emitting = true;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);

    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 getPosition(int index) const;
    const std::vector<Point>& points() const { return points_; }

    void record();

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<TrailRenderer>& t);

private:
    std::vector<Point> points_;
};

} // namespace engine
