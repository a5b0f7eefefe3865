#include "combat/body/stickman_skill_controller.h"

#include "combat/body/stickman_archer_controller.h"

void StickmanSkillController::reflect(engine::TypeBuilder<StickmanSkillController>& t) {
    t.field("Archer", &StickmanSkillController::Archer);
}
