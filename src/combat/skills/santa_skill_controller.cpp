/*
 * Deals an immediate blow to the rival when the body raises its skill event. start subscribes
 * ApplySkill through SkillRay, which also supplies the owner, the living rival and the push.
 */
#include "combat/skills/santa_skill_controller.h"

#include "combat/root/stickman_archer_character.h"
#include "combat/skills/skill_ray.h"

void SantaSkillController::reflect(engine::TypeBuilder<SantaSkillController>& t) {
    t.field("_Archer", &SantaSkillController::_Archer);
    t.field("damage", &SantaSkillController::damage);
    t.field("Force", &SantaSkillController::Force);
    t.method("ApplySkill", &SantaSkillController::ApplySkill);
}

StickmanArcherCharacter* SantaSkillController::Archer() { return SkillRay::owner(*this, _Archer); }

void SantaSkillController::start() {
    SkillRay::listen(*this, Archer(), [this] { ApplySkill(); });
}

void SantaSkillController::ApplySkill() {
    StickmanArcherCharacter* rival = SkillRay::livingRival(Archer());
    // Without a living rival the skill passes with no effect.
    if (!rival) return;
    engine::Vec3 from = SkillRay::position(*this);
    // This part's position serves as the hit point, not a contact point on the rival.
    rival->beHit(damage, engine::Vec2(from.x, from.y), SkillRay::blowVector(from, rival, Force));
}
