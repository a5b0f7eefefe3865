#pragma once
// The fighter body: bow poses and the shot sequence. For now only the type exists, so that
// projectiles can tell a fighter's body apart from anything else they touch; the behaviour
// comes with the fighter rig.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class StickmanArcherController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<StickmanArcherController>& t);
};
