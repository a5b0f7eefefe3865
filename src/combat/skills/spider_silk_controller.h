#pragma once
// The flying silk of the web skill: a particle system that travels over `duration` from
// StartPosition to the destination point (kept in the destination's frame, so it follows a
// moving target), then raises OnFinish. A silk whose destination went during the flight ends
// quietly: it removes itself without OnFinish.
#include "foundation/tweens/tween_action.h"
#include "platform/anim/particle_system.h"
#include "platform/core/core.h"

class SpiderSilkController : public engine::Component {
public:
    /// Flight time, seconds of game time.
    float duration = 0.0f;
    /// World position the silk leaves from.
    engine::Vec3 StartPosition{0, 0, 0};
    engine::Vec3 DestinationLocalPosition{0, 0, 0};
    engine::Ref<engine::Transform> Destination;
    engine::Ref<engine::ParticleSystem> Silk;
    engine::Event<> OnFinish;

    static void reflect(engine::TypeBuilder<SpiderSilkController>& t);

    void start() override;

private:
    /// Where the silk is heading now; false when the destination is gone.
    bool destination(engine::Vec3& out) const;
};
