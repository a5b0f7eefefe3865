/*
 * Alternates between a delayed call and an event: UseSpecialWeapon arms the body, and
 * OnArcherArrowShot disarms it and schedules the next arming. The two share the body's
 * SpecialControllableSkill flag, and UpdateWeapon must follow each change of it because that call
 * does the actual swap.
 */
#include "combat/body/stickman_controllable_skill_controller.h"

#include "combat/body/stickman_archer_controller.h"

#include <algorithm>

void StickmanControllableSkillController::reflect(engine::TypeBuilder<StickmanControllableSkillController>& t) {
    t.field("Archer", &StickmanControllableSkillController::Archer);
    t.method("UseSpecialWeapon", &StickmanControllableSkillController::UseSpecialWeapon);
    t.method("OnArcherArrowShot", &StickmanControllableSkillController::OnArcherArrowShot);
}

float StickmanControllableSkillController::loadingSeconds() const {
    const StickmanArcherController* body = Archer.get();
    // A loading time of 0.3 becomes 1, and so does a missing body's 0.
    return std::max(body ? body->SkillLoadingTime : 0.0f, kMinimumLoadingSeconds);
}

void StickmanControllableSkillController::start() {
    StickmanArcherController* body = Archer.get();
    if (!body) {
        engine::Log::warning("StickmanControllableSkillController on \"" + gameObject()->name() +
                             "\" has no body; no skill loop");
        return;
    }
    body->OnArrowShoot.add(this, [this] { OnArcherArrowShot(); });
    invoke("UseSpecialWeapon", loadingSeconds());
}

bool StickmanControllableSkillController::IsSkillable() {
    StickmanArcherController* body = Archer.get();
    if (body && body->alive) return true;
    // Pending calls are cancelled first, so UseSpecialWeapon does not fire again on a loop being
    // removed.
    cancelInvoke();
    engine::destroy(this);
    return false;
}

void StickmanControllableSkillController::UseSpecialWeapon() {
    if (!IsSkillable()) return;
    StickmanArcherController* body = Archer.get();
    body->SpecialControllableSkill = true;
    body->UpdateWeapon();
    body->OnUseSkill.raise();
}

void StickmanControllableSkillController::OnArcherArrowShot() {
    if (!IsSkillable()) return;
    StickmanArcherController* body = Archer.get();
    // Ordinary shots raise the same event. Letting them pass would schedule a further arming for
    // each one.
    if (!body->SpecialControllableSkill) return;
    body->SpecialControllableSkill = false;
    body->UpdateWeapon();
    body->OnApplySkill.raise();
    invoke("UseSpecialWeapon", loadingSeconds());
}
