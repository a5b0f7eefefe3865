#pragma once
// Reports bodies starting and ending contact with this object's colliders, after the filter of
// ColliderCallbackInterface applied to the contact's other collider; no per-step stay reports.
#include "foundation/relays/collider_callback_interface.h"
#include "platform/physics/collision_2d.h"

class CollisionEnterExitCallback2D : public ColliderCallbackInterface {
public:
    /// This relay's object and the contact record as this side sees it.
    using CollisionEvent2D = engine::Event<engine::GameObject*, const engine::Collision2D&>;

    CollisionEvent2D onCollisionEnter;
    CollisionEvent2D onCollisionExit;

    static void reflect(engine::TypeBuilder<CollisionEnterExitCallback2D>& t);

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onCollisionExit2D(const engine::Collision2D& collision) override;
};
