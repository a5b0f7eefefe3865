/*
 * Swaps two fighters by switching which of their objects is active. awake ties the spawn point's
 * events to this component, applyFlight hides the passenger and copies its state onto the flyer,
 * and a projectile hit, the flyer's death or stopFlight shows the passenger again and hides the
 * flyer. The passenger is inactive during the flight, so component searches below it include
 * inactive objects. Without a spawn point found in awake, applyFlight returns at once.
 */
#include "combat/ai/fly_stickman_controller.h"

#include "combat/control/stickman_mover.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"

#include <vector>

using engine::Log;

void FlyStickmanController::reflect(engine::TypeBuilder<FlyStickmanController>& t) {
    t.field("stickmanUpdater", &FlyStickmanController::stickmanUpdater);
    t.field("stickmanPassenger", &FlyStickmanController::stickmanPassenger);
    t.field("passenger", &FlyStickmanController::passenger);
    t.field("contactCollider", &FlyStickmanController::contactCollider);
    t.field("mask", &FlyStickmanController::mask);
    t.method("applyFlight", &FlyStickmanController::applyFlight);
    t.method("stopFlight", &FlyStickmanController::stopFlight);
    t.method("passengerDie", &FlyStickmanController::passengerDie);
}

void FlyStickmanController::awake() {
    stickmanUpdater = getComponentInChildren<StickmanUpdater>(true);
    if (!stickmanUpdater) {
        Log::error("FlyStickmanController on \"" + gameObject()->name() + "\" has no spawn point below it");
        return;
    }
    StickmanUpdater* own = stickmanUpdater.get();
    own->onArrowHit.add(this, [this](float damage, ArrowController* projectile, const engine::Collision2D& c) {
        onArrowHit(damage, projectile, c);
    });
    own->onDie.add(this, [this] { passengerDie(); });
    engine::GameObject* shape = own->gameObject()->findChild("Collider");
    contactCollider = shape ? shape->getComponent<engine::Collider2D>() : nullptr;
    // Kept disabled outside contactDistance, so the shape takes no part in ordinary collisions.
    if (contactCollider) contactCollider->setEnabled(false);
    else
        Log::warning("Flyer \"" + gameObject()->name() +
                     "\": its spawn point has no child \"Collider\" with a collider");
    const int world = engine::LayerMask::nameToLayer("PhysicsWorld");
    // nameToLayer gives a negative number for an unknown layer; the mask then falls back to every
    // layer.
    mask = world >= 0 ? engine::Physics2D::getLayerCollisionMask(world) : engine::LayerMask::everything;
}

void FlyStickmanController::start() { gameObject()->setActive(false); }

void FlyStickmanController::placeAt(StickmanUpdater* spawn, engine::Vec2 at) {
    if (!spawn) return;
    engine::Transform* t = spawn->transform();
    t->setPosition({at.x, at.y, t->position().z});
}

void FlyStickmanController::faceAsFlyer() {
    if (stickmanPassenger && stickmanUpdater) stickmanPassenger->setWatchRight(stickmanUpdater->watchRight);
}

void FlyStickmanController::applyFlight(engine::Transform* passengerObject) {
    if (!passengerObject || !stickmanUpdater) return;
    passenger = passengerObject;
    engine::GameObject* carried = passengerObject->gameObject();
    carried->setActive(false);
    StickmanUpdater* spawn = carried->getComponentInChildren<StickmanUpdater>(true);
    // The spawn point may sit below the carried object or above it. If neither search finds one,
    // type, facing and position are left as they are.
    if (!spawn) spawn = carried->getComponentInParent<StickmanUpdater>();
    stickmanPassenger = spawn;

    StickmanUpdater* own = stickmanUpdater.get();
    if (auto* carriedHealth = carried->getComponentInChildren<HealthController>(true)) {
        HealthController* mine = own->stickman ? own->stickman->health.get() : nullptr;
        if (mine) {
            // Earlier damage carries over: a passenger at 30 of 100 gives a flyer at 30 of 100.
            mine->maximumHealth = carriedHealth->maximumHealth;
            mine->currentHealth = carriedHealth->currentHealth;
            mine->updateUI();
        }
    }
    if (spawn) {
        own->updateType(spawn->normalType);
        own->setWatchRight(spawn->watchRight);
        placeAt(own, engine::Vec2(spawn->transform()->position()));
    }
    // Activated last, so the flyer appears with health, type, facing and position already set.
    gameObject()->setActive(true);
}

engine::Vec2 FlyStickmanController::contactDistance() {
    engine::Collider2D* shape = contactCollider.get();
    if (!shape) return {0, 0};
    // A disabled collider has nothing in the physics world to overlap, so it is enabled just for
    // the measurement.
    shape->setEnabled(true);
    engine::ContactFilter2D filter;
    filter.layerMask = mask;
    filter.useTriggers = false;
    std::vector<engine::Collider2D*> found;
    engine::Physics2D::overlapCollider(*shape, filter, found);
    if (found.size() > static_cast<size_t>(kMaxContacts)) found.resize(kMaxContacts);
    engine::Vec2 push{0, 0};
    for (engine::Collider2D* other : found) {
        const engine::ColliderDistance2D d = engine::Physics2D::distance(*shape, *other);
        // A negative distance means penetration, and pointB - pointA is then the shift that
        // separates the pair. Shifts add up: (0, 3) out of a floor and (2, 0) out of a wall give
        // (2, 3). Colliders that merely touch add nothing.
        if (d.isValid && d.distance < 0) push += d.pointB - d.pointA;
    }
    shape->setEnabled(false);
    return push;
}

void FlyStickmanController::onArrowHit(float, ArrowController* projectile, const engine::Collision2D&) {
    if (!projectile || !stickmanUpdater) return;
    const engine::Vec2 at(projectile->transform()->position());
    // The contact shape hangs below the spawn point, so the spawn point must be at the impact
    // before the overlap is measured.
    placeAt(stickmanUpdater.get(), at);
    const engine::Vec2 landing = at + contactDistance();
    placeAt(stickmanUpdater.get(), landing);
    placeAt(stickmanPassenger.get(), landing);
    // Runs once the passenger's spawn point has moved and before the passenger is active again.
    if (passenger)
        if (auto* mover = passenger->gameObject()->getComponentInChildren<StickmanMover>(true)) mover->resetPosition();
    faceAsFlyer();
    if (passenger) passenger->gameObject()->setActive(true);
    gameObject()->setActive(false);
    engine::destroy(projectile->gameObject());
}

void FlyStickmanController::passengerDie() {
    if (!passenger) return;
    passenger->gameObject()->setActive(true);
    gameObject()->setActive(false);
    if (stickmanPassenger && stickmanPassenger->stickman) stickmanPassenger->stickman->die();
}

// Changes only facing and which object is active; neither spawn point is moved here.
void FlyStickmanController::stopFlight() {
    if (passenger) {
        faceAsFlyer();
        passenger->gameObject()->setActive(true);
    }
    gameObject()->setActive(false);
}
