/*
 * Derives the event system's drag threshold from the screen density and the canvas scaler. Start
 * and every dimension change lead to apply, which recomputes from scratch, so repeated calls do
 * not add up.
 */
#include "foundation/layout/update_drag_threshold.h"

#include "platform/input/screen.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"

#include <cmath>

void UpdateDragThreshold::start() { apply(); }

void UpdateDragThreshold::onRectTransformDimensionsChange() { apply(); }

void UpdateDragThreshold::apply() {
    engine::EventSystem* events = engine::EventSystem::current();
    auto* scaler = getComponent<engine::CanvasScaler>();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!events || !scaler || !(scaler->referencePixelsPerUnit > 0.0f)) return;
    // Halves go to the even neighbour (the default rounding mode of nearbyint).
    double pixels = static_cast<double>(engine::Screen::dpi()) / scaler->referencePixelsPerUnit * referencePixelDrag;
    // At 320 dpi, 100 reference pixels per unit and a drag of 8, 25.6 becomes 26; an exact 12.5
    // becomes 12.
    events->setPixelDragThreshold(static_cast<int>(std::nearbyint(pixels)));
}

void UpdateDragThreshold::reflect(engine::TypeBuilder<UpdateDragThreshold>& t) {
    t.field("referencePixelDrag", &UpdateDragThreshold::referencePixelDrag);
}
