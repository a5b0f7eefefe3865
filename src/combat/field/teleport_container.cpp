/*
 * Carries an object to `from` and then puts it on `to`. `moveFrom` is the state that drives this:
 * update() glides while it is true, and switchStation() clears it. start() first breaks the joints
 * to outside bodies that would hold the object back. The static joint helpers work on whatever
 * root they are given and keep no state.
 */
#include "combat/field/teleport_container.h"

#include "combat/field/tele_station.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <glm/geometric.hpp>

void TeleportContainer::breakAllJoint(engine::Transform* root) {
    if (!root) return;
    for (engine::Joint2D* joint : root->gameObject()->getComponentsInChildren<engine::Joint2D>(true)) {
        // A joint without a connected body has to be skipped here, because the next test is false
        // for it too and would have it destroyed.
        if (!getConnectedRigidbody(joint)) continue;
        if (!isJointConnectedBodyInTransform(joint, root)) engine::destroy(joint);
    }
}

bool TeleportContainer::isJointConnectedBodyInTransform(const engine::Joint2D* joint, const engine::Transform* root) {
    engine::Rigidbody2D* body = getConnectedRigidbody(joint);
    return body && isChildOf(body->transform(), root);
}

engine::Rigidbody2D* TeleportContainer::getConnectedRigidbody(const engine::Joint2D* joint) {
    // Every joint kind of the engine links through the common connected body.
    return joint ? joint->connectedBody() : nullptr;
}

bool TeleportContainer::isChildOf(const engine::Transform* child, const engine::Transform* parent) {
    if (!child || !parent) return false;
    return child->gameObject()->isChildOf(parent->gameObject());
}

void TeleportContainer::enableSimulation(engine::Transform* root, bool enable) {
    if (!root) return;
    engine::GameObject* go = root->gameObject();
    for (engine::Collider2D* c : go->getComponentsInChildren<engine::Collider2D>(true)) c->setEnabled(enable);
    for (engine::Joint2D* j : go->getComponentsInChildren<engine::Joint2D>(true)) j->setEnabled(enable);
    for (engine::Rigidbody2D* b : go->getComponentsInChildren<engine::Rigidbody2D>(true)) b->setSimulated(enable);
}

void TeleportContainer::switchStation() {
    // Cleared even when `to` is empty; the glide then ends with the object staying where it is.
    moveFrom = false;
    if (to) transform()->setPosition(to->transform()->position());
}

void TeleportContainer::awake() {
    for (TeleportContainer* other : gameObject()->getComponents<TeleportContainer>())
        if (other != this) engine::destroy(other);
}

void TeleportContainer::start() { breakAllJoint(transform()); }

void TeleportContainer::update() {
    if (!moveFrom) return;
    // The warning is given once, but the test is repeated every frame and `moveFrom` stays true,
    // so the glide begins if both stations are filled in later.
    if (!from || !to) {
        if (!warnedNoStation_)
            engine::Log::warning("TeleportContainer on '" + gameObject()->name() + "' has no station to glide between");
        warnedNoStation_ = true;
        return;
    }
    const engine::Vec3 own = transform()->position();
    const engine::Vec3 target = from->transform()->position();
    // Distance and movement use x and y only. The object keeps its own z during the glide and
    // takes that of `to` at the jump.
    const engine::Vec2 d(target.x - own.x, target.y - own.y);
    const float length = glm::length(d);
    const float step = fromSpeed * engine::Time::deltaTime();
    // The move is capped at the remaining distance, so the object does not overshoot. At speed 6
    // and a 0.5 s frame the step is 3: a length of 12 scales d by 0.25, while a length of 2 is
    // covered whole. A length of 0 takes d as it is, which avoids dividing by zero.
    const engine::Vec2 move = length > step && length > 0.0f ? d * (step / length) : d;
    transform()->setPosition(own + engine::Vec3(move, 0.0f));
    // As `length` predates the move, an object that lands on `from` from farther off than
    // kArrivedDistance stays there until a later update makes the jump.
    if (length <= kArrivedDistance) switchStation();
}

void TeleportContainer::reflect(engine::TypeBuilder<TeleportContainer>& t) {
    t.field("from", &TeleportContainer::from);
    t.field("to", &TeleportContainer::to);
    t.field("fromSpeed", &TeleportContainer::fromSpeed);
    t.field("toTime", &TeleportContainer::toTime);
    t.field("moveFrom", &TeleportContainer::moveFrom);
    t.method("switchStation", &TeleportContainer::switchStation);
}
