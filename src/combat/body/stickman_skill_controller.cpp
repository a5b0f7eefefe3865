/*
 * Runs the skill as one coroutine that start launches: wait out the loading time, poll
 * readyOrDead, use the skill, repeat. The body does the work in UseSkill, while this component
 * only decides when to call it.
 */
#include "combat/body/stickman_skill_controller.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"

void StickmanSkillController::reflect(engine::TypeBuilder<StickmanSkillController>& t) {
    t.field("Archer", &StickmanSkillController::Archer);
    t.field("OnSkillReload", &StickmanSkillController::OnSkillReload);
}

void StickmanSkillController::start() {
    if (!Archer) {
        engine::Log::warning("StickmanSkillController on \"" + gameObject()->name() + "\" has no body; no skill loop");
        return;
    }
    startRoutine(skillLoop());
}

bool StickmanSkillController::readyOrDead() {
    StickmanArcherController* body = Archer.get();
    // A dead body must answer true, or the wait in skillLoop would never end and the component
    // could not remove itself.
    if (!body || !body->alive) return true;
    if (!body->IsAbleUseSkill()) return false;
    body->updateRival(false);
    StickmanArcherCharacter* rival = body->rival.get();
    StickmanArcherController* rivalBody = rival ? rival->archer() : nullptr;
    return rivalBody && rivalBody->alive;
}

engine::Routine StickmanSkillController::skillLoop() {
    OnSkillReload.raise();
    co_await engine::wait::seconds(Archer ? Archer->SkillLoadingTime : 0.0f);
    for (;;) {
        co_await engine::wait::until([this] { return readyOrDead(); });
        // The body is fetched again after the wait because it may have died or gone while the
        // routine was suspended.
        StickmanArcherController* body = Archer.get();
        if (!body || !body->alive) {
            engine::destroy(this);
            co_return;
        }
        body->UseSkill();
        OnSkillReload.raise();
        co_await engine::wait::seconds(body->SkillLoadingTime);
    }
}
