#pragma once
// A part of a fighter that flies off when the fighter dies. Authored switched off; the dying
// fighter switches it on, and before its next frame it breaks away once: either the part itself
// is thrown (when it has a body), or a replacement template is thrown in its place and the part
// disappears. The push is a random point of [breakForceMin, breakForceMax], mirrored along x for
// a left-facing fighter.
#include "platform/core/core.h"

class ObjectBreakout : public engine::Component {
public:
    /// Seconds until the flying part (or its replacement) is destroyed.
    float destroytime = 0.0f;
    /// Range of the push (impulse, world units × mass / s).
    engine::Vec2 breakForceMin{0, 0};
    engine::Vec2 breakForceMax{0, 0};
    /// Optional template thrown instead of the part.
    engine::Ref<engine::RectTransform> updatePrefab;
    /// Raised when the part itself flies off (not when a replacement does).
    engine::Event<> onBreakOut;

    static void reflect(engine::TypeBuilder<ObjectBreakout>& t);

    /// A random push between the two bounds; x mirrored when the part faces left.
    engine::Vec2 getForce();

    void start() override;

private:
    void throwPart();
    void throwReplacement(engine::RectTransform* prefab);
};
