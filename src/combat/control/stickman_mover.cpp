/*
 * Couples a rigid body with a fighter's spawn point. Normally position flows from the body to the
 * spawn point, copied in update; resetPosition goes the other way and brings the body to the spawn
 * point whenever setMovable picks a target. walk and stopWalk set the velocity and the fighter's
 * pose together.
 */
#include "combat/control/stickman_mover.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"

void StickmanMover::reflect(engine::TypeBuilder<StickmanMover>& t) {
    t.field("rigidBody", &StickmanMover::rigidBody);
    t.field("stickman", &StickmanMover::stickman);
    t.field("stickmanUpdater", &StickmanMover::stickmanUpdater);
    t.field("moving", &StickmanMover::moving);
    t.method("resetPosition", &StickmanMover::resetPosition);
    t.method("walk", &StickmanMover::walk);
    t.method("stopWalk", &StickmanMover::stopWalk);
}

void StickmanMover::awake() {
    // Looked up before setMovable, because the resetPosition inside it would otherwise find no
    // body and move this object instead.
    rigidBody = getComponentInChildren<engine::Rigidbody2D>(true);
    setMovable(stickman.get());
}

void StickmanMover::setMovable(engine::Transform* target) {
    // A null target clears both references, and resetPosition then leaves everything in place.
    stickman = target;
    stickmanUpdater = target ? target->getComponentInChildren<StickmanUpdater>(false) : nullptr;
    resetPosition();
}

void StickmanMover::resetPosition() {
    if (!stickmanUpdater) return;
    engine::Vec3 at = stickmanUpdater->transform()->position();
    if (rigidBody) rigidBody->transform()->setPosition(at);
    else transform()->setPosition(at);
}

void StickmanMover::walk(float speed) {
    moving = true;
    if (rigidBody) rigidBody->setVelocity({speed, 0});
    StickmanArcherCharacter* fighter = stickmanUpdater ? stickmanUpdater->stickman.get() : nullptr;
    if (StickmanArcherController* body = fighter ? fighter->archer() : nullptr) {
        // The sign of the speed picks the pose, and zero counts as forward; standing still comes
        // from stopWalk.
        if (speed >= 0) body->walkToWard();
        else body->walkBackWard();
    }
}

void StickmanMover::stopWalk() {
    moving = false;
    if (rigidBody) rigidBody->setVelocity({0, 0});
    StickmanArcherCharacter* fighter = stickmanUpdater ? stickmanUpdater->stickman.get() : nullptr;
    if (StickmanArcherController* body = fighter ? fighter->archer() : nullptr) body->walkStop();
}

// Scales each step by the game time since the last one: at speed 2 a gap of 0.5 seconds moves 1
// unit. The first step comes a frame after the start, and the loop has no exit of its own. It uses
// neither the rigid body nor the moving flag.
engine::Routine StickmanMover::moveBy(float speed) {
    double last = engine::Time::time();
    for (;;) {
        co_await engine::wait::nextFrame();
        double now = engine::Time::time();
        transform()->translate({speed * static_cast<float>(now - last), 0, 0});
        last = now;
    }
}

void StickmanMover::update() {
    StickmanUpdater* spawnPoint = stickmanUpdater.get();
    StickmanArcherCharacter* fighter = spawnPoint ? spawnPoint->stickman.get() : nullptr;
    StickmanArcherController* body = fighter ? fighter->archer() : nullptr;
    // A non-null body implies a non-null spawn point, so the dereference here holds. Once the
    // fighter is dead, the spawn point stays at its last position even if the body moves on.
    if (!body || !body->alive || !spawnPoint->gameObject()->activeInHierarchy() || !rigidBody) return;
    spawnPoint->transform()->setPosition(rigidBody->transform()->position());
}
