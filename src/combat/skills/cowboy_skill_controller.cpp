/*
 * Fires a gun shot whose result is settled when the skill is used but whose damage lands later.
 * ApplySkill, called by the body's skill event, clones the particles, walks the ray to find what
 * is hit, aims the particles there and starts hitAfter, which waits for the flight time and deals
 * the blow.
 */
#include "combat/skills/cowboy_skill_controller.h"

#include "combat/effects/effect_placement.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/skills/animate_shot_controller.h"
#include "combat/skills/skill_ray.h"

void CowboySkillController::reflect(engine::TypeBuilder<CowboySkillController>& t) {
    t.field("_Archer", &CowboySkillController::_Archer);
    t.field("damage", &CowboySkillController::damage);
    t.field("Force", &CowboySkillController::Force);
    t.field("ShotPrefab", &CowboySkillController::ShotPrefab);
    t.method("ApplySkill", &CowboySkillController::ApplySkill);
}

StickmanArcherCharacter* CowboySkillController::Archer() { return SkillRay::owner(*this, _Archer); }

void CowboySkillController::start() {
    SkillRay::listen(*this, Archer(), [this] { ApplySkill(); });
}

void CowboySkillController::ApplySkill() {
    StickmanArcherCharacter* owner = Archer();
    StickmanArcherCharacter* rival = SkillRay::livingRival(owner);
    if (!rival) return;
    engine::Vec3 from = SkillRay::position(*this);

    AnimateShotController* shot = nullptr;
    if (ShotPrefab) {
        shot = engine::instantiate(ShotPrefab.get(), EffectPlacement::canvasAbove(gameObject()), false);
        if (shot->MuzzleParticle) shot->MuzzleParticle->setPosition(from);
        // The rival's centre is the default aim. It is stored in the rival's own frame, and the
        // ray's result below may replace it.
        shot->Destination = rival->transform();
        engine::RectTransform* r = rival->rectTransform();
        shot->DestinationLocalPosition = r ? engine::Vec3(r->rect().center(), 0) : engine::Vec3(0);
    } else {
        // A missing prefab costs only the picture: the walk and the hit still follow, with a wait
        // of 0 seconds.
        engine::Log::warning("CowboySkillController on \"" + gameObject()->name() + "\" has no ShotPrefab");
    }

    // Explosives and items on the line react during this call, not when the particles arrive.
    SkillRay::Result walk = SkillRay::walk(owner, from, rival);
    // Without a collider the ray met nothing that stops it, and the default aim stays. Otherwise
    // the contact point is kept in the collider's frame, so it moves along with a moving body
    // part.
    if (shot && walk.collider) {
        engine::Transform* hit = walk.collider->transform();
        shot->Destination = hit;
        shot->DestinationLocalPosition = hit->inverseTransformPoint({walk.point.x, walk.point.y, 0});
    }
    if (walk.end == SkillRay::End::Block) return;
    // When nothing stopped the ray, walk.character is the rival, so it is hit all the same.
    startRoutine(hitAfter(walk.character, shot ? shot->duration : 0.0f));
}

engine::Routine CowboySkillController::hitAfter(engine::Ref<StickmanArcherCharacter> target, float seconds) {
    co_await engine::wait::seconds(seconds);
    // The fighter may have been destroyed during the wait, which is why a Ref is passed and read
    // again here.
    StickmanArcherCharacter* victim = target.get();
    if (!victim) co_return;
    // Both positions are taken after the wait, so the blow points along the line as it is on
    // impact.
    engine::Vec3 from = SkillRay::position(*this);
    victim->beHit(damage, engine::Vec2(from.x, from.y), SkillRay::blowVector(from, victim, Force));
}
