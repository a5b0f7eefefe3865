/*
 * Writes the clamped health into the image's fill, which doubles as the previous value that the
 * next call compares with.
 */
#include "online/score_view_health_controller.h"

#include <algorithm>
#include <cmath>

void ScoreViewHealthController::setHealth(float percentage) {
    percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 1.0f);
    // Cancels a waiting refill, which would otherwise fill the bar over this newer health.
    stopAllRoutines();
    if (!topImage) return;
    // Must precede the assignment below: 0.8 to 0.5 triggers, 0.5 to 0.8 or an equal value does
    // not.
    if (percentage < topImage->fillAmount && damage) damage->setTrigger("damage");
    topImage->fillAmount = percentage;
    if (percentage == 0.0f && refillDelay >= 0.0f) {
        if (gameObject()->activeInHierarchy()) startRoutine(refill(refillDelay));
    }
}

engine::Routine ScoreViewHealthController::refill(float delay) {
    co_await engine::wait::realtime(delay);
    if (topImage) topImage->fillAmount = 1.0f;
}

void ScoreViewHealthController::reflect(engine::TypeBuilder<ScoreViewHealthController>& t) {
    t.field("refillDelay", &ScoreViewHealthController::refillDelay);
    t.field("topImage", &ScoreViewHealthController::topImage);
    t.field("damage", &ScoreViewHealthController::damage);
    t.method("setHealth", &ScoreViewHealthController::setHealth);
}
