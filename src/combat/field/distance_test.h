#pragma once
// An overlap probe: every frame it finds the colliders (on `mask`, triggers left out) that its
// own collider penetrates, logs their names and moves itself out by the summed penetration. Each
// penetration shows as a green debug line for 0.1 s in development builds.
#include "platform/core/core.h"
#include "platform/physics/layer_mask.h"

namespace engine {
class Collider2D;
}

class DistanceTest : public engine::Component {
public:
    /// Taken from the collision mask of the probe's layer once before the first frame.
    int mask = engine::LayerMask::everything;
    engine::Ref<engine::Collider2D> contactCollider;

    /// At most this many overlapping colliders count in one frame.
    static constexpr int kMaxContacts = 20;

    /// The world-space correction that moves the probe out of what it penetrates.
    engine::Vec2 contactDistance();

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<DistanceTest>& t);
};
