#include "combat/register_combat_types.h"

#include "combat/arrow_controller.h"
#include "combat/shield_controller.h"
#include "combat/stickman_archer_controller.h"
#include "combat/stickman_start_generator.h"
#include "platform/core/type_registry.h"

void registerCombatTypes(engine::TypeRegistry& registry) {
    registry.add<ArrowController>("ArrowController");
    registry.add<StickmanArcherController>("StickmanArcherController");
    registry.add<ShieldController>("ShieldController");
    registry.add<StickmanStartGenerator>("StickmanStartGenerator");
}
