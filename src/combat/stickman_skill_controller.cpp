/*
 * Registers the skill controller's single bound field, Archer, by name.
 */
#include "combat/stickman_skill_controller.h"

#include "combat/stickman_archer_controller.h"

void StickmanSkillController::reflect(engine::TypeBuilder<StickmanSkillController>& t) {
    t.field("Archer", &StickmanSkillController::Archer);
}
