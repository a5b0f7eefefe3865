/*
 * On start, looks up a skill indicator in the scene and hands it this component's fighter; a scene
 * without an indicator is left alone.
 */
#include "combat/skills/stickman_skill_view_register.h"

#include "combat/root/stickman_archer_character.h"
#include "combat/skills/stickman_skill_view_controller.h"

void StickmanSkillViewRegister::reflect(engine::TypeBuilder<StickmanSkillViewRegister>& t) {
    t.field("Archer", &StickmanSkillViewRegister::Archer);
}

void StickmanSkillViewRegister::start() {
    if (auto* view = engine::Scenes::findObjectOfType<StickmanSkillViewController>()) view->SetArcher(Archer.get());
}
