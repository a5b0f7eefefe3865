#pragma once
// Destroys its own object when told to (bound to an animation's last event or a button).
#include "platform/core/core.h"

class Destroyer : public engine::Component {
public:
    void destroy() { engine::destroy(gameObject()); }

    static void reflect(engine::TypeBuilder<Destroyer>& t) { t.method("destroy", &Destroyer::destroy); }
};
