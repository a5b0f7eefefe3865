#pragma once
// An empty behaviour kept for scenes that carry it: it holds nothing and does nothing.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ArchievementPref : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ArchievementPref>&) {}
};
