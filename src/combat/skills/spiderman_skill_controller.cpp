/*
 * Turns one use of the skill into a silk in flight and, on arrival, a timed freeze of the fighter
 * it reached. The owner body's OnApplySkill leads to ApplySkill(), which picks the target at
 * launch by walking the ray; the silk's OnFinish then leads to web(). Freezing is shared state:
 * webHolds on the fighter counts the webs holding it, so each web must give back exactly the one
 * hold it took.
 */
#include "combat/skills/spiderman_skill_controller.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/effects/effect_placement.h"
#include "combat/items/freeze_element.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/skills/skill_ray.h"
#include "combat/skills/spider_silk_controller.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/tweens/tween_action.h"

#include <memory>

namespace {
/// A freeze effect of the fighter that has not ended yet.
bool freezeEffectRunning(StickmanArcherCharacter* fighter) {
    for (FreezeElement* f : fighter->getComponentsInChildren<FreezeElement>(false))
        if (!f->destroyed && !f->gameObject()->isDestroyPending()) return true;
    return false;
}
} // namespace

void SpidermanSkillController::reflect(engine::TypeBuilder<SpidermanSkillController>& t) {
    t.field("_Archer", &SpidermanSkillController::_Archer);
    t.field("SpiderSilkPrefab", &SpidermanSkillController::SpiderSilkPrefab);
    t.field("SpiderWebPrefab", &SpidermanSkillController::SpiderWebPrefab);
    t.field("AudioClip", &SpidermanSkillController::AudioClip);
    t.method("ApplySkill", &SpidermanSkillController::ApplySkill);
}

StickmanArcherCharacter* SpidermanSkillController::Archer() { return SkillRay::owner(*this, _Archer); }

void SpidermanSkillController::start() {
    SkillRay::listen(*this, Archer(), [this] { ApplySkill(); });
}

void SpidermanSkillController::ApplySkill() {
    StickmanArcherCharacter* owner = Archer();
    StickmanArcherCharacter* rival = SkillRay::livingRival(owner);
    if (!rival) return;
    if (!SpiderSilkPrefab) {
        engine::Log::warning("SpidermanSkillController on \"" + gameObject()->name() + "\" has no SpiderSilkPrefab");
        return;
    }
    engine::Vec3 from = SkillRay::position(*this);
    SpiderSilkController* silk = engine::instantiate(SpiderSilkPrefab.get(), EffectPlacement::canvasAbove(gameObject()),
                                                     false);
    // These fields must be set before the silk's start() reads them. The rival's centre is the
    // default aim, kept when the walk meets no collider.
    silk->StartPosition = from;
    silk->Destination = rival->transform();
    engine::RectTransform* r = rival->rectTransform();
    silk->DestinationLocalPosition = r ? engine::Vec3(r->rect().center(), 0) : engine::Vec3(0);

    SkillRay::Result walk = SkillRay::walk(owner, from, rival);
    // A collider on the ray replaces the rival as the aim. The point is stored in the collider's
    // own frame so that it moves along: with an unrotated, unscaled collider at x 3 and a hit at x
    // 3.5, the local x is 0.5, and if the collider moves to x 5 the silk heads for 5.5.
    if (walk.collider) {
        engine::Transform* hit = walk.collider->transform();
        silk->Destination = hit;
        silk->DestinationLocalPosition = hit->inverseTransformPoint({walk.point.x, walk.point.y, 0});
    }
    const bool blocked = walk.end == SkillRay::End::Block;
    engine::Ref<SpidermanSkillController> self(this);
    engine::Ref<StickmanArcherCharacter> target = walk.character;
    engine::Ref<SpiderSilkController> silkRef(silk);
    // The skill may be gone when the silk arrives, so it is held by a Ref: no web forms then, but
    // the silk is still removed after its linger time.
    silk->OnFinish.add(silk, [self, target, silkRef, blocked] {
        if (!blocked && self) self->web(target);
        if (silkRef) engine::destroy(silkRef->gameObject(), kSilkLingerSeconds);
    });
}

// The target may have died or vanished during the flight, so its body is checked again before
// anything is cloned or counted.
void SpidermanSkillController::web(engine::Ref<StickmanArcherCharacter> target) {
    StickmanArcherCharacter* fighter = target.get();
    StickmanArcherController* body = fighter ? fighter->archer() : nullptr;
    if (!body || !body->alive) return;
    engine::GameObject* webObject = SpiderWebPrefab ? engine::instantiate(SpiderWebPrefab->gameObject(),
                                                                          fighter->gameObject(), false)
                                                    : nullptr;
    // Overlapping webs add up: with two, the count goes to 2, the first release leaves 1 and the
    // fighter stays frozen, and the second reaches 0 and may thaw it.
    ++fighter->webHolds;
    fighter->setFreeze(true);
    if (AudioClip)
        if (SoundController* sound = SoundController::i(); sound && sound->AudioSource)
            sound->AudioSource->playOneShot(AudioClip);

    // The hold ends once, whichever comes first: the 3 s, the fighter's death, or the web's end
    // with its object. A freeze effect still running keeps the fighter frozen.
    auto released = std::make_shared<bool>(false);
    engine::Ref<engine::GameObject> webRef(webObject);
    // This closure is copied into three tween callbacks. They share one flag through the
    // shared_ptr; a bool captured by value would be separate in each copy and let the count drop
    // more than once.
    auto release = [target, webRef, released] {
        if (*released) return;
        *released = true;
        if (StickmanArcherCharacter* f = target.get()) {
            --f->webHolds;
            // A dead fighter stays as it is: thawing would start its clips on the ragdoll.
            StickmanArcherController* b = f->archer();
            if (f->webHolds <= 0 && !freezeEffectRunning(f) && b && b->alive) f->setFreeze(false);
        }
        if (webRef) engine::destroy(webRef.get());
    };
    // The tween sits on the web object, so destroying the web also ends the hold. Without a web
    // prefab the fighter's object carries it.
    engine::GameObject* holder = webObject ? webObject : fighter->gameObject();
    TweenAction* hold = TweenAction::addTweenAction(
        holder,
        [target, release](float) {
            StickmanArcherCharacter* f = target.get();
            StickmanArcherController* b = f ? f->archer() : nullptr;
            if (!b || !b->alive) release();
        },
        {0.0f, 1.0f}, kHoldSeconds);
    hold->onFinish = release;
    hold->onDestroyCallback = release;
}
