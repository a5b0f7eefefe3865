#pragma once
// Marks the tutorial's view of the super damage step's hint; the step shows and hides it.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class SuperDamageGuideViewController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<SuperDamageGuideViewController>&) {}
};
