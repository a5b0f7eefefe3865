#pragma once
// One station of a teleport set; the set (TeleportController) adds it to each of its children.
// Objects touching it change nothing yet: its trigger handlers are empty on purpose.
#include "platform/core/core.h"

class TeleportController;

class TeleStation : public engine::Component {
public:
    /// The set on the parent, taken when the station is created.
    engine::Ref<TeleportController> teleport;

    void awake() override;

    static void reflect(engine::TypeBuilder<TeleStation>& t);
};
