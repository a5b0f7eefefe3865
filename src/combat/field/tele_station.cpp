/*
 * Links a station to the set on its direct parent; the reference stays empty when there is no
 * parent or no set on it.
 */
#include "combat/field/tele_station.h"

#include "combat/field/teleport_controller.h"

void TeleStation::awake() {
    engine::GameObject* parent = gameObject()->parent();
    teleport = engine::Ref<TeleportController>(parent ? parent->getComponent<TeleportController>() : nullptr);
}

void TeleStation::reflect(engine::TypeBuilder<TeleStation>& t) { t.field("teleport", &TeleStation::teleport); }
