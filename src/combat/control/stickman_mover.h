#pragma once
// Walks a fighter with a rigid body: the body gets a horizontal velocity and the fighter the
// matching walk pose, and each frame the fighter's spawn point follows the body. Templates may
// carry it; the game does not create it.
//
// Speeds in world units per second.
#include "platform/core/core.h"
#include "platform/physics/rigidbody_2d.h"

class StickmanUpdater;

class StickmanMover : public engine::Component {
public:
    // Fields, in the order the templates know them.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Transform> stickman;
    /// The first active spawn point below `stickman`.
    engine::Ref<StickmanUpdater> stickmanUpdater;
    bool moving = false;

    static void reflect(engine::TypeBuilder<StickmanMover>& t);

    void setMovable(engine::Transform* target);
    /// Puts the body at the spawn point.
    void resetPosition();
    void walk(float speed);
    void stopWalk();
    /// Moves this object along x at `speed`, without end.
    engine::Routine moveBy(float speed);

    void awake() override;
    void update() override;
};
