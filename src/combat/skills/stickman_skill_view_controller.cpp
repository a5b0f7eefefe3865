/*
 * Shows the loading of a skill by running a 0 to 1 tween into an image's fill amount. SetArcher()
 * binds a fighter and listens to its body's OnApplySkill, and each such event calls ReCount(),
 * which replaces the running tween. The tween step also watches the body and calls destroy() once
 * it is missing or dead. listenedBody_ and applyToken_ belong together: the token is only valid
 * for that body.
 */
#include "combat/skills/stickman_skill_view_controller.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "platform/anim/animation.h"

namespace {
/// The body has a skill loop to show: a skill clip or a skill weapon template.
bool hasSkill(StickmanArcherController* body) {
    if (!body) return false;
    if (!body->SkillStickmanPrefab.empty()) return true;
    engine::Animation* clips = body->anim();
    return clips && clips->state(body->skillState);
}
} // namespace

void StickmanSkillViewController::reflect(engine::TypeBuilder<StickmanSkillViewController>& t) {
    t.field("Archer", &StickmanSkillViewController::Archer);
    t.field("TopImage", &StickmanSkillViewController::TopImage);
    t.field("TweenAction", &StickmanSkillViewController::TweenAction);
    t.method("ReCount", &StickmanSkillViewController::ReCount);
    t.method("SetView", &StickmanSkillViewController::SetView);
    t.method("destroy", &StickmanSkillViewController::destroy);
}

void StickmanSkillViewController::start() {
    if (!Archer) return; // waits for SetArcher
    if (!hasSkill(Archer->archer())) {
        engine::destroy(gameObject());
        return;
    }
    SetArcher(Archer.get());
}

void StickmanSkillViewController::SetArcher(StickmanArcherCharacter* archer) {
    // start() may bind a fighter that is already bound; removing the old listener first keeps it
    // at one ReCount per skill use.
    if (StickmanArcherController* old = listenedBody_.get()) old->OnApplySkill.remove(applyToken_);
    listenedBody_ = nullptr;
    Archer = archer;
    ReCount();
    if (StickmanArcherController* body = archer ? archer->archer() : nullptr) {
        applyToken_ = body->OnApplySkill.add(this, [this] { ReCount(); });
        listenedBody_ = body;
    }
}

void StickmanSkillViewController::ReCount() {
    // The old tween goes first, otherwise two of them would write the fill amount in turn.
    if (TweenAction) engine::destroy(TweenAction.get());
    TweenAction = nullptr;
    StickmanArcherCharacter* archer = Archer.get();
    StickmanArcherController* body = archer ? archer->archer() : nullptr;
    if (!body) return;
    engine::Ref<StickmanSkillViewController> self(this);
    // The leading :: is needed because the member TweenAction hides the class of that name.
    TweenAction = ::TweenAction::addTweenAction(
        gameObject(),
        [self](float value) {
            StickmanSkillViewController* view = self.get();
            if (!view) return;
            view->SetView(value);
            StickmanArcherCharacter* a = view->Archer.get();
            StickmanArcherController* b = a ? a->archer() : nullptr;
            if (!b || !b->alive) view->destroy();
        },
        {0.0f, 1.0f}, body->SkillLoadingTime);
}

void StickmanSkillViewController::SetView(float normalized) {
    if (TopImage) TopImage->fillAmount = normalized;
}

void StickmanSkillViewController::destroy() {
    SetView(0.0f);
    // Without its listener a later skill use cannot restart the fill, and the zero just written
    // stays.
    if (StickmanArcherController* old = listenedBody_.get()) old->OnApplySkill.remove(applyToken_);
    listenedBody_ = nullptr;
    if (TweenAction) engine::destroy(TweenAction.get());
    TweenAction = nullptr;
    engine::destroy(this);
}
