#pragma once
// The shield item in play. For now only the type exists: a fighter that holds one anywhere
// below its root cannot be hit by projectiles. The item's behaviour comes with the item panel.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ShieldController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ShieldController>& t);
};
