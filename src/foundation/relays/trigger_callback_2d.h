#pragma once
// Reports other colliders entering, staying in and leaving this object's triggers, after the
// filter of ColliderCallbackInterface. Combat adds these in code to projectiles, explosions and
// pick-ups.
#include "foundation/relays/collider_callback_interface.h"
#include "platform/physics/collider_2d.h"

class TriggerCallback2D : public ColliderCallbackInterface {
public:
    /// This relay's object and the other collider.
    using TriggerEvent2D = engine::Event<engine::GameObject*, engine::Collider2D*>;

    TriggerEvent2D onTriggerEnter;
    TriggerEvent2D onTriggerStay;
    TriggerEvent2D onTriggerExit;

    static void reflect(engine::TypeBuilder<TriggerCallback2D>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerStay2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;
};
