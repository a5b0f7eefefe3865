#pragma once
// Scales the event system's drag threshold with the screen's density, on a canvas that has a
// scaler: a finger must move the same physical distance before a drag on any screen.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class UpdateDragThreshold : public engine::Component {
public:
    /// Threshold in pixels at one reference pixel per unit per dot per inch.
    float referencePixelDrag = 8.0f;

    void start() override;
    void onRectTransformDimensionsChange() override;

    static void reflect(engine::TypeBuilder<UpdateDragThreshold>& t);

private:
    void apply();
};
