#pragma once
// Marks the tutorial's view of the aim step's hint; the step shows and hides it.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class AimingGuideViewController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<AimingGuideViewController>&) {}
};
