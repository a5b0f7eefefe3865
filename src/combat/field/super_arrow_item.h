#pragma once
// Marks a field item of the super arrow kind; it has no behaviour.
#include "platform/core/core.h"

class SuperArrowItem : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<SuperArrowItem>&) {}
};
