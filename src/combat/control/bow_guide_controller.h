#pragma once
// The dotted trajectory preview: one inside every fighter body (shown while the tutorial's guide
// is on) and one clone inside the drag control for the guide shot. It lays numberOfDot clones of
// a dot along the free-flight path of a launch from its own position, the dot i at the time
// previewTime * i / (numberOfDot - 1), sized and faded along the way by two curves.
//
// Velocities in world units per second, accelerations in world units per second squared.
#include "platform/anim/animation_curve.h"
#include "platform/core/core.h"

#include <vector>

class BowGuideController : public engine::Component {
public:
    // Fields, in the order the templates know them.
    /// Template of one dot (a transform, usually an inactive child of the preview).
    engine::Ref<engine::Transform> dotPrefab;
    /// At least 2.
    int32_t numberOfDot = 10;
    /// Seconds of flight the dots cover.
    float previewTime = 1.0f;
    /// Dot scale over the path, 0 (first dot) to 1 (last).
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::constant(0, 1, 1);
    /// Dot alpha factor over the path.
    engine::AnimationCurve colorCurve = engine::AnimationCurve::constant(0, 1, 1);
    std::vector<engine::Ref<engine::Transform>> _dots;

    static void reflect(engine::TypeBuilder<BowGuideController>& t);

    /// The dot clones, made below the preview when there are not numberOfDot live ones.
    const std::vector<engine::Ref<engine::Transform>>& dots();
    /// Lays the dots along the path of a launch at `velocity` under `acceleration`, tinted `color`.
    void preview(engine::Vec2 velocity, engine::Vec2 acceleration, engine::Color color);
    /// Deactivates the preview.
    void hide();

    // The fighter body's names for the same two operations.
    void showGuide(engine::Vec2 velocity, engine::Vec2 acceleration, engine::Color color);
    void hideGuide();

private:
    bool badCountLogged_ = false;
};
