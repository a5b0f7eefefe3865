#pragma once
// Placed on scene objects that should give the start screen's offer rotator a turn when they
// start, spaced like the start screen's own requests (more than 30 s of unscaled run time).
#include "platform/core/core.h"

class StartScreenNotificationChecker : public engine::Component {
public:
    void start() override;
    static void reflect(engine::TypeBuilder<StartScreenNotificationChecker>&) {}
};
