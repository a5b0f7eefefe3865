/*
 * Registers the Archer field under its own name, the single member bound here.
 */
#include "combat/stickman_controllable_skill_controller.h"

#include "combat/stickman_archer_controller.h"

void StickmanControllableSkillController::reflect(engine::TypeBuilder<StickmanControllableSkillController>& t) {
    t.field("Archer", &StickmanControllableSkillController::Archer);
}
