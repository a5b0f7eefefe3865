/*
 * Holds the timing and picture switching for previews; each caller owns its startTime.
 */
#include "combat/templates/preview_burst.h"

void PreviewBurst::markStart(float& startTime) {
    if (startTime == 0.0f) startTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void PreviewBurst::startShoot(engine::Image* image) {
    if (image) image->setEnabled(true);
}

bool PreviewBurst::endShoot(engine::Image* image, float startTime) {
    if (image) image->setEnabled(false);
    // Stamped at 10.0, an end at 10.5 gives false and one at 10.75 true.
    return startTime != 0.0f && static_cast<float>(engine::Time::realtimeSinceStartup()) - startTime > kQuietSeconds;
}
