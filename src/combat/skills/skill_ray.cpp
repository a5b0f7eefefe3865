/*
 * Gives the skill effects their common ground: finding the owner, subscribing to its skill event,
 * choosing the rival, and tracing a line towards it. walk starts from the assumption that the
 * rival at its centre is met, then goes through the hits until a fighter or an obstacle replaces
 * that result. It is not a pure query, since it sets off explosives and applies items on the way.
 */
#include "combat/skills/skill_ray.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/effects/boom_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "platform/assets/layers.h"
#include "platform/physics/physics_2d.h"

#include <cmath>

StickmanArcherCharacter* SkillRay::owner(engine::Component& effect, engine::Ref<StickmanArcherCharacter>& cache) {
    // The search is repeated while the cache is empty, so a failed lookup can still succeed later.
    if (!cache) cache = effect.getComponentInParent<StickmanArcherCharacter>();
    return cache.get();
}

bool SkillRay::listen(engine::Component& effect, StickmanArcherCharacter* owner, std::function<void()> apply) {
    StickmanArcherController* body = owner ? owner->archer() : nullptr;
    if (!body) {
        engine::Log::warning(std::string(effect.typeInfo() ? effect.typeInfo()->name() : "A skill effect") + " on \"" +
                             effect.gameObject()->name() + "\" is not on a fighter; the skill has no effect");
        return false;
    }
    body->OnApplySkill.add(&effect, std::move(apply));
    return true;
}

engine::Vec3 SkillRay::centre(StickmanArcherCharacter* character) {
    if (!character) return {0, 0, 0};
    engine::RectTransform* r = character->rectTransform();
    if (!r) return character->transform()->position();
    // The rectangle's centre can lie away from the transform's origin, so it is converted from
    // local to world space.
    return r->transformPoint(engine::Vec3(r->rect().center(), 0));
}

StickmanArcherCharacter* SkillRay::livingRival(StickmanArcherCharacter* owner) {
    StickmanArcherController* body = owner ? owner->archer() : nullptr;
    StickmanArcherCharacter* rival = body ? body->rival.get() : nullptr;
    StickmanArcherController* rivalBody = rival ? rival->archer() : nullptr;
    // Each missing link, from owner to body to rival to the rival's body, ends in null, so callers
    // need a single test.
    return rivalBody && rivalBody->alive ? rival : nullptr;
}

engine::Vec2 SkillRay::blowVector(engine::Vec3 from, StickmanArcherCharacter* character, float force) {
    engine::Vec3 d = centre(character) - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Coinciding points have no direction and give no push. Otherwise an offset of (3, 4, 0) with
    // force 1000 has length 5 and gives (600, 800).
    if (!(length > 0.0f)) return {0, 0};
    return {d.x / length * force, d.y / length * force};
}

SkillRay::Result SkillRay::walk(StickmanArcherCharacter* owner, engine::Vec3 from, StickmanArcherCharacter* rival,
                                const CharacterStop& stop) {
    Result result;
    engine::Vec3 target = centre(rival);
    result.character = rival;
    result.point = {target.x, target.y};
    engine::Vec2 origin{from.x, from.y};
    engine::Vec2 direction{target.x - from.x, target.y - from.y};
    // A ray needs a direction; without one the default result stands and the rival counts as met.
    if (direction.x == 0.0f && direction.y == 0.0f) return result;

    const int deadLayer = engine::Layers::nameToLayer("StickmanDead");
    // The first hit that stops the ray decides the result, so the loop depends on the hits being
    // ordered from near to far.
    for (const engine::RaycastHit2D& hit : engine::Physics2D::raycastAll(origin, direction)) {
        engine::Collider2D* collider = hit.collider.get();
        // An earlier hit's effect (an explosion, a collected item) may have taken this one away.
        if (!collider || collider->gameObject()->isDestroyPending()) continue;
        if (collider->gameObject()->layer() == deadLayer) continue;
        StickmanArcherCharacter* character = collider->getComponentInParent<StickmanArcherCharacter>();
        // The ray starts at the owner's own part and must pass its colliders. The owner test
        // matters too: with a null owner, each collider without a fighter would compare equal and
        // walls would be skipped.
        if (character == owner && owner) continue;
        if (character) {
            // Without a callback the first fighter ends the walk; with one, a false answer lets
            // the ray pass through.
            if (stop && !stop(character)) continue;
            result.end = End::Character;
            result.character = character;
            result.collider = collider;
            result.point = hit.point;
            return result;
        }
        if (auto* boom = collider->getComponentInParent<BoomController>()) {
            // The explosive is set off without a projectile, and the ray goes on behind it.
            boom->OnBoomCollision(nullptr, nullptr);
            continue;
        }
        // A true answer means the owner's item handling took the collider, so it does not block
        // the ray.
        if (owner && owner->_OnArrowTriggerEnter(nullptr, collider)) continue;
        result.end = End::Block;
        // The null character replaces the default rival, so a caller that hits result.character
        // hurts nobody behind a wall.
        result.character = nullptr;
        result.collider = collider;
        result.point = hit.point;
        return result;
    }
    return result;
}
