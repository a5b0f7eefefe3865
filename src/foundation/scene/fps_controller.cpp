/*
 * Writes the frame rate to a label on each update, while an endless routine keeps the object last
 * among its siblings.
 */
#include "foundation/scene/fps_controller.h"

#include <cmath>

void FPSController::awake() { startRoutine(keepOnTop()); }

engine::Routine FPSController::keepOnTop() {
    for (;;) {
        co_await engine::wait::realtime(1.0f);
        gameObject()->setAsLastSibling();
    }
}

void FPSController::update() {
    const float step = engine::Time::unscaledDeltaTime();
    // A zero step would divide by zero below. A step of 0.03 s gives 33.3, shown as "FPS:33".
    if (!text || step <= 0.0f) return;
    text->setText("FPS:" + std::to_string(static_cast<long long>(std::lround(1.0f / step))));
}

void FPSController::reflect(engine::TypeBuilder<FPSController>& t) { t.field("text", &FPSController::text); }
