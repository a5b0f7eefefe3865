#pragma once
// Marks an object that teleport stations may carry; it has no behaviour.
#include "platform/core/core.h"

class TeleportRegister : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<TeleportRegister>&) {}
};
