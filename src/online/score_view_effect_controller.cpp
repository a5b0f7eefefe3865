/*
 * Shows copies while the templates themselves stay dark, so the same effect can be triggered again
 * while an earlier copy is still there. The direct triggers and the lookup by name both end in
 * triggerEffect, which keeps no handle on the copy it makes.
 */
#include "online/score_view_effect_controller.h"

void ScoreViewEffectController::awake() {
    for (const auto* effect : {&die, &health, &superdamage, &shield, &freeze})
        if (*effect) (*effect)->gameObject()->setActive(false);
}

void ScoreViewEffectController::triggerEffect(const engine::Ref<engine::Transform>& effect) {
    if (!effect) return;
    engine::GameObject* source = effect->gameObject();
    // The template is inactive after awake, so its copy is switched on explicitly; the template
    // stays off, ready for the next trigger.
    engine::GameObject* clone = engine::instantiate(source, source->parent(), false);
    clone->setActive(true);
}

bool ScoreViewEffectController::triggerByName(const std::string& effect) {
    if (effect == "die") triggerDie();
    else if (effect == "health") triggerHealth();
    else if (effect == "superdamage") triggerSuperdamage();
    else if (effect == "shield") triggerShield();
    else if (effect == "freeze") triggerFreeze();
    else return false;
    // True means the name matched, not that a copy was made: a known name with an unset template
    // gets here too.
    return true;
}

void ScoreViewEffectController::reflect(engine::TypeBuilder<ScoreViewEffectController>& t) {
    t.field("die", &ScoreViewEffectController::die);
    t.field("health", &ScoreViewEffectController::health);
    t.field("superdamage", &ScoreViewEffectController::superdamage);
    t.field("shield", &ScoreViewEffectController::shield);
    t.field("freeze", &ScoreViewEffectController::freeze);
    t.method("triggerDie", &ScoreViewEffectController::triggerDie);
    t.method("triggerHealth", &ScoreViewEffectController::triggerHealth);
    t.method("triggerSuperdamage", &ScoreViewEffectController::triggerSuperdamage);
    t.method("triggerShield", &ScoreViewEffectController::triggerShield);
    t.method("triggerFreeze", &ScoreViewEffectController::triggerFreeze);
}
