#pragma once
// Reports other colliders entering and leaving this object's triggers, after the filter of
// ColliderCallbackInterface; for listeners that have no use for the per-step stay reports.
#include "foundation/relays/collider_callback_interface.h"
#include "platform/physics/collider_2d.h"

class TriggerEnterExitCallback2D : public ColliderCallbackInterface {
public:
    /// This relay's object and the other collider.
    using TriggerEvent2D = engine::Event<engine::GameObject*, engine::Collider2D*>;

    TriggerEvent2D onTriggerEnter;
    TriggerEvent2D onTriggerExit;

    static void reflect(engine::TypeBuilder<TriggerEnterExitCallback2D>& t);

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;
};
