#include "combat/body/stickman_controllable_skill_controller.h"

#include "combat/body/stickman_archer_controller.h"

void StickmanControllableSkillController::reflect(engine::TypeBuilder<StickmanControllableSkillController>& t) {
    t.field("Archer", &StickmanControllableSkillController::Archer);
}
