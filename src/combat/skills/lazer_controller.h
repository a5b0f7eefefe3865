#pragma once
// The line of a beam between two ends, laid out before the first frame and every frame: the
// line runs from LazerStart to LazerEnd, the ends face each other, and the line's texture is
// stretched to one repeat per `textureLengthScale` and scrolls along it.
#include "platform/anim/line_renderer.h"
#include "platform/core/core.h"

class LazerController : public engine::Component {
public:
    /// Not used.
    float beamEndOffset = 1.0f;
    /// Texture repeats per second the texture scrolls by.
    float textureScrollSpeed = 8.0f;
    /// World units per texture repeat.
    float textureLengthScale = 3.0f;
    engine::Ref<engine::Transform> LazerStart;
    engine::Ref<engine::Transform> LazerEnd;
    engine::Ref<engine::LineRenderer> LazerLine;

    static void reflect(engine::TypeBuilder<LazerController>& t);

    void UpdateLine();

    void start() override { UpdateLine(); }
    void update() override { UpdateLine(); }
};
