#pragma once
// What the bottle and grenade previews share: the flying weapon's picture shows at the start of
// a throw and hides at its end, which bursts the weapon (shatter or explosion picture) unless
// the preview appeared no more than 0.5 s of real time before.
#include "platform/core/core.h"
#include "platform/ui/image.h"

class PreviewBurst {
public:
    static constexpr float kQuietSeconds = 0.5f;

    /// Every frame: the real time of the component's first frame, once.
    static void markStart(float& startTime);
    static void startShoot(engine::Image* image);
    /// Hides `image`; true when the burst is due.
    static bool endShoot(engine::Image* image, float startTime);
};
