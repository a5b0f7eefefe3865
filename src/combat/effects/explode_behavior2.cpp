/*
 * Deals one round of area damage from start(), once the move below the canvas and the delayed
 * removal are arranged. The damage step first gathers the distinct receivers in the circle and
 * only then hits them, so the side effects of a hit cannot disturb the search.
 */
#include "combat/effects/explode_behavior2.h"

#include "combat/effects/effect_placement.h"
#include "combat/root/character_damage_receiver.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

void ExplodeBehavior2::reflect(engine::TypeBuilder<ExplodeBehavior2>& t) {
    t.method("calculateExplosion", &ExplodeBehavior2::calculateExplosion);
}

void ExplodeBehavior2::start() {
    EffectPlacement::moveBelowCanvas(gameObject());
    engine::destroy(gameObject(), kLifeSeconds);
    calculateExplosion();
}

bool ExplodeBehavior2::calculateExplosion() {
    engine::GameObject* physic = gameObject()->findChild("Physic");
    auto* area = physic ? physic->getComponent<engine::CircleCollider2D>() : nullptr;
    if (!area) {
        engine::Log::warning("Explosion \"" + gameObject()->name() +
                             "\" has no child \"Physic\" with a circle collider");
        return false;
    }
    engine::Transform* t = area->transform();
    engine::Vec3 centre = t->transformPoint(engine::Vec3(area->offset(), 0));
    // The sign of the scale is dropped so that a mirrored object keeps a positive radius: radius 2
    // at x scale -1.5 gives 3.
    float radius = std::fabs(area->radius() * t->lossyScale().x);
    std::vector<engine::Ref<CharacterDamageReceiver>> reached;
    for (engine::Collider2D* c : engine::Physics2D::overlapCircleAll({centre.x, centre.y}, radius)) {
        if (c == area) continue;
        CharacterDamageReceiver* receiver = c->getComponentInParent<CharacterDamageReceiver>();
        if (!receiver) continue;
        bool seen = std::any_of(reached.begin(), reached.end(),
                                [receiver](const auto& r) { return r.get() == receiver; });
        if (!seen) reached.emplace_back(receiver);
    }
    // Each Ref is read again here because an earlier hit may have removed a later receiver. The
    // return value still counts such a receiver, as it rests on the gathered list.
    for (const auto& r : reached)
        if (CharacterDamageReceiver* receiver = r.get()) receiver->beHit(kDamage, nullptr);
    return !reached.empty();
}
