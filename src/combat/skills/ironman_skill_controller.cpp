/*
 * Runs a brief beam that re-aims itself while it lasts. ApplySkill clones the beam, takes one step
 * at once and leaves the rest to a tween on the beam's object, whose end destroys it. Each
 * beamStep walks the ray again, deals damage at most once and moves the two ends; the beam's own
 * component draws the line between them. The steps of one beam share the reference to the fighter
 * already struck.
 */
#include "combat/skills/ironman_skill_controller.h"

#include "combat/effects/effect_placement.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/skills/lazer_controller.h"
#include "combat/skills/skill_ray.h"
#include "foundation/tweens/tween_action.h"

#include <memory>

void IronmanSkillController::reflect(engine::TypeBuilder<IronmanSkillController>& t) {
    t.field("_Archer", &IronmanSkillController::_Archer);
    t.field("damage", &IronmanSkillController::damage);
    t.field("Force", &IronmanSkillController::Force);
    t.field("LazerPrefab", &IronmanSkillController::LazerPrefab);
    t.method("ApplySkill", &IronmanSkillController::ApplySkill);
}

StickmanArcherCharacter* IronmanSkillController::Archer() { return SkillRay::owner(*this, _Archer); }

void IronmanSkillController::start() {
    SkillRay::listen(*this, Archer(), [this] { ApplySkill(); });
}

void IronmanSkillController::ApplySkill() {
    StickmanArcherCharacter* rival = SkillRay::livingRival(Archer());
    if (!rival) return;
    if (!LazerPrefab) {
        engine::Log::warning("IronmanSkillController on \"" + gameObject()->name() + "\" has no LazerPrefab");
        return;
    }
    LazerController* beam = engine::instantiate(LazerPrefab.get(), EffectPlacement::canvasAbove(gameObject()), false);
    const engine::Vec3 away{0, 1000, 0};
    // Both ends are parked at y = 1000 before the beam is activated; the first step then brings
    // them to the ray, unless it ends the beam.
    if (beam->LazerStart) beam->LazerStart->setPosition(away);
    if (beam->LazerEnd) beam->LazerEnd->setPosition(away);
    beam->gameObject()->setActive(true);

    engine::Ref<IronmanSkillController> self(this);
    engine::Ref<LazerController> beamRef(beam);
    // The step function is copied into the tween, while the original is called directly below. The
    // shared pointer gives both copies the same record; with separate ones, the tween's first step
    // would hurt the fighter a second time.
    auto struck = std::make_shared<engine::Ref<StickmanArcherCharacter>>();
    auto step = [self, beamRef, struck](float) {
        // The skill part or the beam may go while the tween still runs, so both are tested on
        // every step.
        if (self && beamRef && !beamRef->gameObject()->isDestroyPending()) self->beamStep(beamRef, *struck);
    };
    step(0.0f);
    TweenAction* tween = TweenAction::addTweenAction(beam->gameObject(), step, {0.0f, 1.0f}, kBeamSeconds);
    tween->onFinish = [beamRef] {
        if (beamRef) engine::destroy(beamRef->gameObject());
    };
}

void IronmanSkillController::beamStep(engine::Ref<LazerController> beam, engine::Ref<StickmanArcherCharacter>& struck) {
    StickmanArcherCharacter* owner = Archer();
    // The beam follows the rival it was aimed at; a rival gone meanwhile ends it.
    StickmanArcherCharacter* rival = SkillRay::livingRival(owner);
    // livingRival also refuses a rival whose body is no longer alive, so the beam ends on the
    // first step after its death.
    if (!rival) {
        engine::destroy(beam->gameObject());
        return;
    }
    engine::Vec3 from = SkillRay::position(*this);
    bool vanished = false;
    // Answering true stops the walk at this fighter, false lets it go on to colliders behind.
    // Example: step 1 meets the rival and hurts it; step 2 meets it again and just stops there;
    // step 3 meets another fighter first, so the beam is destroyed without a further hit.
    SkillRay::Result walk = SkillRay::walk(owner, from, rival, [&](StickmanArcherCharacter* met) {
        // After a false answer the walk may offer more fighters, and these must not be hurt
        // either.
        if (vanished) return false;
        if (!struck) {
            struck = met;
            met->beHit(damage, engine::Vec2(from.x, from.y), SkillRay::blowVector(from, met, Force));
            return true;
        }
        if (struck.get() == met) return true;
        // A second fighter in the beam: the beam is gone, nobody else is touched.
        vanished = true;
        engine::destroy(beam->gameObject());
        return false;
    });
    // The walk and the blow ran other code, so the beam is checked again before its ends are
    // moved.
    if (vanished || !beam) return;
    // The hits ran out without a fighter: the rival at its centre counts as met.
    if (walk.end == SkillRay::End::Open && !struck) {
        struck = rival;
        rival->beHit(damage, engine::Vec2(from.x, from.y), SkillRay::blowVector(from, rival, Force));
    }
    engine::Vec3 centre = SkillRay::centre(rival);
    // The beam is drawn to the contact point on a fighter or wall, or to the rival's centre when
    // nothing stopped the ray.
    engine::Vec3 end = walk.end == SkillRay::End::Open ? centre : engine::Vec3(walk.point.x, walk.point.y, 0.0f);
    if (LazerController* b = beam.get()) {
        if (b->LazerStart) {
            // The start end keeps its own z; only its place in the plane follows this part.
            engine::Vec3 p = b->LazerStart->position();
            b->LazerStart->setPosition({from.x, from.y, p.z});
        }
        if (b->LazerEnd) b->LazerEnd->setPosition(end);
    }
}
