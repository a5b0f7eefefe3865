#pragma once
// Marks the tutorial's view of the explosive step's hint; the step shows and hides it.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class BoomGuideViewController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<BoomGuideViewController>&) {}
};
