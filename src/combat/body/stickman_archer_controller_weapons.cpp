// The fighter body's weapon looks and skill use: which look is shown for the weapon held, the swap
// to a skill's own weapon template, and the skill entry points the skill loops call.
#include "combat/body/stickman_archer_controller.h"

#include "combat/body/stickman_controllable_skill_controller.h"
#include "combat/body/stickman_skill_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_weapon_update_function.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/weapon_identifier.h"
#include "combat/templates/weapon_register.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/assets/resources.h"

#include <algorithm>

using engine::Animation;
using engine::AnimationState;

// The template swap comes first because it can change what the body carries, and the steps after
// it search the body's children. With SpecialWeapon set, the method stops at the register parts of
// identity 1 and leaves arrowPosition as the last setWeapon call built it.
void StickmanArcherController::UpdateWeapon() {
    SetSpecialControllableSkill(SpecialControllableSkill);
    if (SpecialWeapon) {
        SetRegisterWeapon(1);
        return;
    }
    setWeapon(superArrow > 0 ? 1 : 0);
}

// The search includes inactive children, since a part hidden by an earlier call could otherwise
// never be shown again.
void StickmanArcherController::SetRegisterWeapon(int identity) {
    for (WeaponRegister* part : getComponentsInChildren<WeaponRegister>(true))
        part->gameObject()->setActive(part->Identity == identity);
}

// An id that no look carries falls back to the first look found. With looks 0 and 2, a call with 1
// shows look 0. A body without any look returns early and keeps its old arrowPosition.
void StickmanArcherController::setWeapon(int id) {
    SetRegisterWeapon(0);
    std::vector<WeaponIdentifier*> looks = getComponentsInChildren<WeaponIdentifier>(true);
    if (looks.empty()) return;
    int wanted = id;
    bool fits = std::any_of(looks.begin(), looks.end(), [id](WeaponIdentifier* l) { return l->identifier == id; });
    if (!fits) wanted = looks.front()->identifier;
    // The wanted look goes on before the others go off, so the body is not left without a look
    // between the two loops.
    for (WeaponIdentifier* look : looks)
        if (look->identifier == wanted) look->gameObject()->setActive(true);
    for (WeaponIdentifier* look : looks)
        if (look->identifier != wanted) look->gameObject()->setActive(false);

    // This list is rebuilt only after the looks are switched, because the filter keeps the points
    // that are active in the hierarchy at this moment.
    arrowPosition.clear();
    for (WeaponGenerator* point : getComponentsInChildren<WeaponGenerator>(true))
        if (point->gameObject()->activeInHierarchy() && !point->Destroyed) arrowPosition.emplace_back(point);
}

// The current flag changes only when the swap succeeds. After a failed one the two flags still
// differ, so the next UpdateWeapon tries again.
void StickmanArcherController::SetSpecialControllableSkill(bool wanted) {
    if (wanted == CurrentSpecialControllableSkill) return;
    if (swapWeaponTemplate(wanted ? SkillStickmanPrefab : StickmanPrefab)) CurrentSpecialControllableSkill = wanted;
}

// The weapon is read from the loaded template itself, with no copy placed in the scene. An empty
// name skips the load and ends in the same error and false as a template without a fighter root.
bool StickmanArcherController::swapWeaponTemplate(const std::string& templateName) {
    engine::Ref<engine::GameObject> source = templateName.empty()
                                                 ? engine::Ref<engine::GameObject>()
                                                 : engine::Resources::load<engine::GameObject>(templateName);
    StickmanArcherCharacter* sourceRoot = source ? source->getComponent<StickmanArcherCharacter>() : nullptr;
    if (!sourceRoot || !parentCharacter) {
        engine::Log::error("Fighter body \"" + gameObject()->name() + "\": no fighter template \"" + templateName +
                           "\" to take the weapon of; the fighter keeps its weapon");
        return false;
    }
    StickmanWeaponUpdateFunction::SetWeapon(parentCharacter.get(), sourceRoot);
    return true;
}

void StickmanArcherController::setSpecialWeapon(bool special) {
    SpecialWeapon = special;
    UpdateWeapon();
}

// Answers true only once the skill clip has been started and both delayed steps are queued.
bool StickmanArcherController::UseSkill() {
    if (UsingSkill) return false;
    SpecialWeapon = true;
    UpdateWeapon();
    Animation* a = anim();
    if (!a || !a->isPlaying(idleState)) return false;
    // Forcing the search drops the remembered rival, so the turn below faces a fighter that is
    // alive now.
    updateRival(true);
    StickmanArcherCharacter* target = rival.get();
    if (!target) return false;

    float dx = target->transform()->position().x - transform()->position().x;
    engine::Vec3 scale = transform()->localScale();
    // Taking the absolute value first makes the result independent of the present facing: a scale
    // of -0.8 with the rival to the right becomes 0.8. A rival at the same x counts as right.
    scale.x = std::fabs(scale.x) * (dx >= 0 ? 1.0f : -1.0f);
    transform()->setLocalScale(scale);

    // This stays set until the second routine below clears it, so a call in between is refused at
    // the top.
    UsingSkill = true;
    a->play(skillState);
    AnimationState* skill = a->state(skillState);
    float skillLength = skill ? skill->length() : 0.0f;

    // On the rig, so that the root stopping this body's routines at death does not stop them.
    engine::Component* runner = startGenerator ? static_cast<engine::Component*>(startGenerator.get()) : this;
    // The routines may run on another component and outlast this body, so they hold a Ref and test
    // it before use.
    engine::Ref<StickmanArcherController> self(this);
    // Both delays count from this moment. With SkillApplyTime 0.5 and a clip of 1.2 seconds, the
    // skill applies at 0.5 and the ordinary weapon returns at 1.2.
    runner->startRoutine(UniGOFunc::delayCoroutine(
        [self] {
            if (self) self->ApplySkill();
        },
        SkillApplyTime));
    runner->startRoutine(UniGOFunc::delayCoroutine(
        [self] {
            StickmanArcherController* body = self.get();
            if (!body) return;
            // The flag must be cleared before UpdateWeapon, which reads it to choose the look.
            body->SpecialWeapon = false;
            body->UsingSkill = false;
            body->UpdateWeapon();
            body->idle();
        },
        skillLength));
    OnUseSkill.raise();
    return true;
}

// A rival still alive since UseSkill is kept; a dead one is replaced before the listeners run.
// They may find rival null when no opponent is left.
void StickmanArcherController::ApplySkill() {
    updateRival(false);
    OnApplySkill.raise();
}

// A rival is a fighter on another layer whose body is alive. The first one found is taken,
// whatever its distance, and rival ends up null when there is none.
void StickmanArcherController::updateRival(bool force) {
    auto bodyOf = [](StickmanArcherCharacter* root) {
        return root ? root->getComponentInChildren<StickmanArcherController>(true) : nullptr;
    };
    StickmanArcherController* rivalBody = bodyOf(rival.get());
    if (!force && rival && rivalBody && rivalBody->alive) return;
    rival = nullptr;
    const int myLayer = gameObject()->layer();
    for (StickmanArcherCharacter* root : engine::Scenes::findObjectsOfType<StickmanArcherCharacter>()) {
        if (root->gameObject()->layer() == myLayer) continue;
        StickmanArcherController* body = bodyOf(root);
        if (body && body->alive) {
            rival = root;
            return;
        }
    }
}

// UseSkill makes the same idle test but does not look at freeze, so a caller that must respect
// freezing asks here first.
bool StickmanArcherController::IsAbleUseSkill() {
    if (StickmanArcherCharacter* root = parentCharacter.get(); root && root->freeze()) return false;
    Animation* a = anim();
    return a && a->isPlaying(idleState);
}
