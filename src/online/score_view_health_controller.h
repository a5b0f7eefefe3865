#pragma once
// A health bar of the score display: the top image's fill amount is the health (0..1). A drop
// plays the animator's "damage" trigger; an empty bar refills after `refillDelay` seconds of
// real time unless the delay is negative or another health comes first.
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"

class ScoreViewHealthController : public engine::Component {
public:
    float refillDelay = 0.0f;
    engine::Ref<engine::Image> topImage;
    engine::Ref<engine::Animator> damage;

    /// `percentage` outside 0..1 (or not a number, from the service) is clamped (0 for NaN).
    void setHealth(float percentage);

    static void reflect(engine::TypeBuilder<ScoreViewHealthController>& t);

private:
    engine::Routine refill(float delay);
};
