#include "combat/field/teleport_controller.h"

#include "combat/field/tele_station.h"

void TeleportController::start() {
    stations.clear();
    engine::GameObject* self = gameObject();
    // The children as they stand now: a station's own set-up may not change the count.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int i = 0; i < self->childCount(); ++i) children.emplace_back(self->child(i));
    for (const auto& child : children) {
        if (!child) continue;
        stations.emplace_back(child->addComponent<TeleStation>());
    }
}

void TeleportController::reflect(engine::TypeBuilder<TeleportController>& t) {
    t.field("stations", &TeleportController::stations);
}
