/*
 * Sets off an explosive once. awake adds the sound source and a trigger relay, whose enter event
 * runs OnBoomCollision; that marks the object exploded, lets calculateExplosion kill the fighters
 * in reach, swaps the pictures and schedules the removal. Whether anybody was caught decides which
 * of the two sounds plays.
 */
#include "combat/effects/boom_controller.h"

#include "combat/projectile/arrow_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "foundation/relays/trigger_enter_exit_callback_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/ui/image.h"

#include <cmath>

void BoomController::reflect(engine::TypeBuilder<BoomController>& t) {
    t.field("exploded", &BoomController::exploded);
    t.field("ignoreTags", &BoomController::ignoreTags);
    t.field("freeExplode", &BoomController::freeExplode);
    t.field("damageExplode", &BoomController::damageExplode);
    t.field("audioSource", &BoomController::audioSource);
    t.field("onExplode", &BoomController::onExplode);
    t.field("affectArea", &BoomController::affectArea);
}

void BoomController::awake() {
    auto* source = gameObject()->addComponent<engine::AudioSource>();
    source->setVolume(kVolume);
    source->setPlayOnAwake(false);
    audioSource = source;
    auto* relay = gameObject()->addComponent<TriggerEnterExitCallback2D>();
    relay->ignoreTags = ignoreTags;
    relay->onTriggerEnter.add(
        this, [this](engine::GameObject* obj, engine::Collider2D* coll) { OnBoomCollision(obj, coll); });
}

void BoomController::OnBoomCollision(engine::GameObject* obj, engine::Collider2D* coll) {
    (void)obj;
    // Trigger colliders do not set it off, while a null collider does. The flag is set before
    // onExplode is raised, so neither a listener nor a further contact before the removal can
    // start a second explosion.
    if ((coll && coll->isTrigger()) || exploded) return;
    exploded = true;
    onExplode.raise();
    const bool caught = calculateExplosion(coll);

    if (auto* picture = getComponent<engine::Image>()) picture->setEnabled(false);
    if (engine::GameObject* blast = gameObject()->findChild("Exploder")) {
        blast->setActive(true);
        engine::destroy(blast, kBlastPictureSeconds);
    }
    if (engine::GameObject* after = gameObject()->findChild("Image")) after->setActive(true);
    // Removal is delayed because the sound source and the blast pictures belong to this object and
    // would vanish with it.
    engine::destroy(gameObject(), kRemoveSeconds);

    engine::Ref<engine::AudioClip> sound = caught ? damageExplode : freeExplode;
    if (audioSource && sound) audioSource->playOneShot(sound);
}

bool BoomController::calculateExplosion(engine::Collider2D* collider) {
    // An arrow that hits is used up even when no affectArea is set, since this runs before that
    // check.
    if (collider && collider->getComponent<ArrowController>()) engine::destroy(collider->gameObject());
    engine::CircleCollider2D* area = affectArea.get();
    if (!area) {
        engine::Log::warning("Explosive \"" + gameObject()->name() + "\" has no affectArea; it catches nobody");
        return false;
    }
    engine::Transform* t = area->transform();
    engine::Vec3 centre = t->transformPoint(engine::Vec3(area->offset(), 0));
    // A mirrored object has a negative x scale: radius 2 at scale -1.5 gives -3, which fabs turns
    // into 3 for the query.
    float radius = area->radius() * t->lossyScale().x;
    engine::Vec3 here = transform()->position();

    bool caught = false;
    for (engine::Collider2D* c : engine::Physics2D::overlapCircleAll({centre.x, centre.y}, std::fabs(radius))) {
        StickmanArcherCharacter* fighter = c->getComponentInParent<StickmanArcherCharacter>();
        // A shielded fighter is spared and does not count as caught, so if only shielded ones are
        // in reach the freeExplode sound plays.
        if (!fighter || fighter->activeShield()) continue;
        caught = true;
        fighter->healthChanges.push_back(StickmanArcherCharacter::HealthChangeType::boom);
        engine::Vec3 at = c->transform()->position();
        // The vector points from the explosive to the collider and is not normalised: from (2,0)
        // to (5,1) it is (3,1).
        fighter->die(nullptr, {at.x - here.x, at.y - here.y});
    }
    return caught;
}
